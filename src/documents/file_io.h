// Bounded reads and crash-safe saves of whole files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "documents/failure.h"

namespace varqel::documents {

inline constexpr std::uint64_t kDocumentLimit = 200ull * 1024 * 1024;
inline constexpr std::uint64_t kTextImportLimit = 50ull * 1024 * 1024;

// The whole file, refused before reading when it is not a regular file or is larger than
// `limit` bytes. `label` names the kind in the too-large sentence ("a document", "text").
std::variant<std::string, Failure> read_file_limited(std::string_view path, std::uint64_t limit,
                                                      std::string_view label);

// Writes "{path}.saving", forces it and its folder to disk, keeps an existing target's
// permission bits and renames it over the target, so the target is always either the old
// file or the whole new one. After any failure the temporary file is gone (unless it
// could not be created at all).
std::optional<Failure> save_file_atomically(std::string_view path, std::string_view bytes);

// The system's description of an error number, in English whatever the locale.
std::string system_error_text(int error_number);

}  // namespace varqel::documents
