// Running another program to its end and keeping what it printed (the spooler's tools).
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace varqel::platform {

struct ProgramOutput {
  int exit_status = 0;  // the exit code; 128 + the signal number when a signal ended it
  std::string standard_output;
  std::string standard_error;
};

// Runs `program`, looked up on PATH, with exactly `arguments` after its name (no shell),
// standard input on /dev/null, and waits for it. Both output streams are read together so a
// chatty program never blocks on a full pipe. Answers the system's reason when the program
// could not be started (for example "No such file or directory").
std::variant<ProgramOutput, std::string> run_program(const std::string& program,
                                                     const std::vector<std::string>& arguments);

}  // namespace varqel::platform
