// The error log vqr_error.log: one entry per append, from any thread, without a lock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varqel::program {

// The log file an entry went to, or the sentence saying why it could not be written.
struct ErrorLogWrite {
  std::filesystem::path path;
  std::string error;
  bool ok() const { return error.empty(); }
};

// Appends "[time] [source] v4.0.12 message" to vqr_error.log in the program folder, or,
// when that folder refuses it, in HOME/Library/Logs/VarqelMultiplatform.
ErrorLogWrite write_error_log(std::string_view source, std::string_view message);

// The same with the folders and the clock given: the program folder, HOME (either may be
// missing) and the time as seconds since 1970-01-01 UTC.
struct ErrorLogPlaces {
  std::optional<std::filesystem::path> program_folder;
  std::optional<std::filesystem::path> home;
};
ErrorLogWrite write_error_log(const ErrorLogPlaces& places, std::int64_t unix_seconds,
                              std::string_view source, std::string_view message);

}  // namespace varqel::program
