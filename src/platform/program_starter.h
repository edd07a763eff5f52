// Starting another program (the system's opener for links and folders) without a shell.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace varqel::platform {

// Starts `program`, looked up on PATH, with exactly `arguments` after its name: no shell sees
// them, so no character in them has a meaning. Returns at once; a detached thread waits for
// the child so that it never lingers as a defunct process. Answers the system's reason when
// the program could not be started (for example "No such file or directory").
std::optional<std::string> start_program(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace varqel::platform
