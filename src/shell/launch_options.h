// The switches the program was started with, as the page asks for them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/invoke.h"

namespace varqel::shell {

// Keeps a copy of the process arguments (argv[0] included) for `launch_options`; called
// once by main before the event loop starts.
void keep_program_arguments(int argc, const char* const* argv);

// True when one argument after the program's own path, trimmed of white space, is
// "nosplash" in any case behind one or more leading "-" or "/".
bool asks_for_no_splash(const std::vector<std::string>& arguments);

// {"no_splash": bool} for the kept arguments; never fails.
framework::InvokeAnswer launch_options();

}  // namespace varqel::shell
