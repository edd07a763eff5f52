// The framework's two base folders that the page's file access is scoped to.
#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace varqel::platform {

// The program's local data folder: the XDG data folder joined with the bundle identifier.
// Not created here.
std::filesystem::path app_local_data_dir(std::string_view bundle_identifier);

struct FolderError {
  std::string message;
};

// The program's private temporary folder: "varqel-<uid>" in $TMPDIR (else /tmp), created
// 0700 when missing. An existing entry is accepted only when it is a real directory (not a
// link) owned by this user; its mode is then set to 0700. Any other state is an error, so
// nobody else can plant or read files there.
std::variant<std::filesystem::path, FolderError> private_temp_dir();

}  // namespace varqel::platform
