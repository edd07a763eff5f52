// Checks on file paths that come from the user interface, before any file is touched.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "documents/failure.h"

namespace varqel::documents {

using ExtensionList = std::span<const std::string_view>;

inline constexpr std::string_view kDocumentsToRead[] = {"vqm", "varqel", "zelvor", "txt"};
inline constexpr std::string_view kTextToImport[] = {"txt", "text"};
inline constexpr std::string_view kDocumentsToWrite[] = {"vqm", "varqel", "txt"};
inline constexpr std::string_view kExports[] = {"svg", "gif", "png", "jpg", "jpeg"};

// The last component's part after its last dot, ASCII case ignored. A name whose only dot
// is its first character has no extension, and no extension is never allowed.
bool has_allowed_extension(std::string_view path, ExtensionList allowed);

// con, prn, aux, nul, com1–com9, lpt1–lpt9, conin$, conout$ (the caller lower-cases).
bool is_reserved_device_name(std::string_view name);

std::string_view trim_trailing_spaces_and_dots(std::string_view text);

// Nothing when the path may be used, else the sentence "“{path}” cannot be used: {reason}."
std::optional<Failure> validate_path(std::string_view path);

// The text in typographic quotes, as file names appear in the sentences.
std::string in_quotes(std::string_view text);

}  // namespace varqel::documents
