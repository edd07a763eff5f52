// Names from a font's own name table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "fonts/sfnt_font.h"

namespace varqel::fonts {

inline constexpr std::uint16_t kFamilyName = 1;
inline constexpr std::uint16_t kSubfamilyName = 2;
inline constexpr std::uint16_t kTypographicFamilyName = 16;
inline constexpr std::uint16_t kTypographicSubfamilyName = 17;

// The string of `name_id` as UTF-8, trimmed of white space. Only Unicode-platform records
// and Windows symbol or Unicode-BMP records are read (UTF-16BE); blank or badly encoded
// strings are passed over. An English (language 0 or 1033) record wins; otherwise the first
// usable record in table order. The walk stops at a record of an unknown platform (above 4)
// or whose string lies outside the table, as the table cannot be trusted past it.
std::optional<std::string> lookup_font_name(const SfntFont& font, std::uint16_t name_id);

}  // namespace varqel::fonts
