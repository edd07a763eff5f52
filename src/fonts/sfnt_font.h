// Our own reader of the sfnt container (TrueType / OpenType, face 0 of a collection):
// it decides whether bytes are a usable font and reports the metrics we rely on, the
// same way on every machine, instead of trusting a shaper that accepts anything.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "fonts/big_endian.h"

namespace varqel::fonts {

constexpr std::uint32_t table_tag(const char (&name)[5]) {
  return (std::uint32_t(std::uint8_t(name[0])) << 24) | (std::uint32_t(std::uint8_t(name[1])) << 16) |
         (std::uint32_t(std::uint8_t(name[2])) << 8) | std::uint32_t(std::uint8_t(name[3]));
}

struct SfntTable {
  std::uint32_t tag;
  Bytes data;
};

struct SfntFont {
  std::vector<SfntTable> tables;  // only tables that lie wholly inside the file
  std::uint16_t units_per_em = 0;
  std::uint16_t glyph_count = 0;
  // Font units, following the OpenType rules for which table speaks (see vertical_metrics).
  std::int32_t ascender = 0;
  std::int32_t descender = 0;

  std::optional<Bytes> table(std::uint32_t tag) const;
};

// Why bytes are not a usable font, in the words the user is shown: "unknown magic",
// "malformed font", "face index is out of bounds", or "the head table is missing or
// malformed" (likewise hhea and maxp).
struct SfntRefusal {
  std::string_view reason;
};

// Reads face 0 of the file: an sfnt font with sound head, hhea and maxp tables
// (unitsPerEm 16–16384, at least one glyph), or the reason it is not one.
std::variant<SfntFont, SfntRefusal> parse_sfnt(Bytes file);

// The same when only the font matters: nothing for bytes that are not a usable font.
std::optional<SfntFont> read_sfnt(Bytes file);

}  // namespace varqel::fonts
