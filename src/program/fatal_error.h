// What happens when the process meets an error it cannot go on from.
#pragma once

#include <optional>
#include <source_location>
#include <string_view>

namespace varqel::program {

// Installs the hook for fatal errors on every thread: fatal_error(), an uncaught exception
// (std::terminate) and the fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT). Each
// writes one "panic" entry to the error log and then the process ends as it would have
// without the hook (the usual text on standard error, the previous handler or action).
void install_fatal_error_hook();

// Ends the process: logs "panicked at FILE:LINE:COL:\n{message}" under "panic" (once the
// hook is installed), prints "thread '{name}' panicked at FILE:LINE:COL:\n{message}" on
// standard error and aborts.
[[noreturn]] void fatal_error(std::string_view message,
                              std::source_location where = std::source_location::current());

// Writes "panicked at {location}", followed by ":\n{payload}" when there is one, to the
// error log under "panic"; a failure to log is ignored.
void log_panic(std::string_view location, std::optional<std::string_view> payload);

}  // namespace varqel::program
