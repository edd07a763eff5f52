/*
 * Finds a character's glyph number by reading the font's cmap table in place. glyph_for_char walks
 * the encoding records and hands each Unicode subtable to the reader for its format, as a view
 * starting at the subtable, so the readers' offsets count from there. A reader answers nothing
 * both for an unmapped character and for a read past the end, and the walk then tries the next
 * record. An answer of glyph 0 counts as found and ends the walk. The views run to the end of the
 * cmap table, as the subtables' own length fields are not consulted.
 */
#include "fonts/cmap.h"

namespace varqel::fonts {
namespace {

using Glyph = std::optional<std::uint32_t>;

Glyph format0(const BigEndian& table, char32_t c) {
  if (c > 0xFF) return std::nullopt;
  // The glyph array follows three 16-bit header fields, so “A” (65) is read at byte 71.
  auto glyph = table.u8(6 + c);
  if (!glyph) return std::nullopt;
  return *glyph;
}

// High-byte mapping: sub-header 0 serves single-byte codes; a two-byte code uses the
// sub-header its high byte selects.
Glyph format2(const BigEndian& table, char32_t c) {
  if (c > 0xFFFF) return std::nullopt;
  const std::size_t high = c >> 8;
  const std::uint16_t low = c & 0xFF;
  // A byte whose key is 0 stands alone; any other key makes it the first of two bytes.
  auto key = table.u16(6 + (high != 0 ? high : low) * 2);
  // U+0041 has no high byte, so the key of 0x41 must be 0; U+8140 needs a non-zero key for 0x81.
  // Any other combination is unmapped.
  if (!key || (high != 0) != (*key != 0)) return std::nullopt;
  // A key holds the sub-header's index times 8. The sub-headers start after the 6-byte header and
  // the 256 two-byte keys.
  const std::size_t header_index = *key / 8;
  const std::size_t header = 6 + 512 + header_index * 8;
  auto first_code = table.u16(header);
  auto entry_count = table.u16(header + 2);
  auto delta = table.i16(header + 4);
  auto range_offset = table.u16(header + 6);
  if (!first_code || !entry_count || !delta || !range_offset) return std::nullopt;
  if (low < *first_code || low >= std::uint32_t{*first_code} + *entry_count) return std::nullopt;
  // The range offset counts from the position of the range-offset field itself.
  auto glyph = table.u16(header + 6 + *range_offset + (low - *first_code) * 2);
  if (!glyph) return std::nullopt;
  if (*glyph == 0) return 0u;
  return static_cast<std::uint16_t>(*glyph + *delta);
}

Glyph format4(const BigEndian& table, char32_t c) {
  if (c > 0xFFFF) return std::nullopt;
  auto doubled_segments = table.u16(6);
  if (!doubled_segments) return std::nullopt;
  const std::size_t segments = *doubled_segments / 2;
  const std::size_t ends = 14;
  // The extra 2 steps over the padding field between end and start codes. With 3 segments the
  // arrays begin at 14, 22, 28 and 34.
  const std::size_t starts = ends + segments * 2 + 2;
  const std::size_t deltas = starts + segments * 2;
  const std::size_t range_offsets = deltas + segments * 2;
  // End codes are sorted: find the first segment that ends at or after the character.
  std::size_t low = 0, high = segments;
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    auto end = table.u16(ends + middle * 2);
    if (!end) return std::nullopt;
    if (*end < c) low = middle + 1; else high = middle;
  }
  if (low == segments) return std::nullopt;
  const std::size_t segment = low;
  auto start = table.u16(starts + segment * 2);
  auto delta = table.u16(deltas + segment * 2);
  auto range_offset = table.u16(range_offsets + segment * 2);
  // The search looked only at end codes, so the character may still lie in the gap before this
  // segment.
  if (!start || !delta || !range_offset || c < *start) return std::nullopt;
  // The cast makes the sum wrap at 65536, which is how a delta lowers a number: 65 + 65508 gives
  // glyph 37.
  if (*range_offset == 0) return static_cast<std::uint16_t>(c + *delta);
  // The range offset counts from its own field. With the array at 34, segment 1, range offset 6
  // and a character 2 past the start, the read is at 34 + 2 + 6 + 4 = 46.
  auto glyph = table.u16(range_offsets + segment * 2 + *range_offset + (c - *start) * 2);
  if (!glyph) return std::nullopt;
  // Glyph 0 means missing and must skip the delta, which would turn it into some other glyph.
  if (*glyph == 0) return 0u;
  return static_cast<std::uint16_t>(*glyph + *delta);
}

Glyph format6(const BigEndian& table, char32_t c) {
  auto first = table.u16(6);
  auto count = table.u16(8);
  // The end is added up in 32 bits, so a range reaching past 0xFFFF does not wrap.
  if (!first || !count || c < *first || c >= std::uint32_t{*first} + *count) return std::nullopt;
  auto glyph = table.u16(10 + (c - *first) * 2);
  if (!glyph) return std::nullopt;
  return *glyph;
}

Glyph format10(const BigEndian& table, char32_t c) {
  auto first = table.u32(12);
  auto count = table.u32(16);
  // Comparing the distance avoids first + count, which could wrap in 32 bits here.
  if (!first || !count || c < *first || c - *first >= *count) return std::nullopt;
  auto glyph = table.u16(20 + std::size_t{c - *first} * 2);
  if (!glyph) return std::nullopt;
  return *glyph;
}

// Formats 12 (one glyph per character of a group) and 13 (one glyph for the whole group).
Glyph grouped(const BigEndian& table, char32_t c, bool many_to_one) {
  auto groups = table.u32(12);
  if (!groups) return std::nullopt;
  // The count is used as stored: a midpoint past the table's end fails its reads and ends the
  // search, and halving keeps even the largest count to about 32 steps.
  std::size_t low = 0, high = *groups;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const std::size_t group = 16 + middle * 12;
    auto start = table.u32(group);
    auto end = table.u32(group + 4);
    auto glyph = table.u32(group + 8);
    if (!start || !end || !glyph) return std::nullopt;
    if (c < *start) high = middle;
    else if (c > *end) low = middle + 1;
    else return many_to_one ? *glyph : *glyph + (c - *start);
  }
  return std::nullopt;
}

bool is_unicode_subtable(std::uint16_t platform, std::uint16_t encoding, std::uint16_t format) {
  if (platform == 0) return true;
  if (platform != 3) return false;
  return encoding == 1 || (encoding == 10 && (format == 12 || format == 13));
}

Glyph look_up(std::uint16_t format, const BigEndian& subtable, char32_t c) {
  switch (format) {
    case 0: return format0(subtable, c);
    case 2: return format2(subtable, c);
    case 4: return format4(subtable, c);
    case 6: return format6(subtable, c);
    case 10: return format10(subtable, c);
    case 12: return grouped(subtable, c, false);
    case 13: return grouped(subtable, c, true);
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<std::uint32_t> glyph_for_char(const SfntFont& font, char32_t character) {
  auto cmap_bytes = font.table(table_tag("cmap"));
  if (!cmap_bytes) return std::nullopt;
  BigEndian cmap(*cmap_bytes);
  auto count = cmap.u16(2);
  if (!count) return std::nullopt;
  for (std::size_t i = 0; i < *count; ++i) {
    const std::size_t record = 4 + i * 8;
    auto platform = cmap.u16(record);
    auto encoding = cmap.u16(record + 2);
    auto offset = cmap.u32(record + 4);
    // A record cut off by the table's end stops the walk, since later ones lie further out; a bad
    // subtable offset below only skips its own record.
    if (!platform || !encoding || !offset) return std::nullopt;
    auto subtable_bytes = cmap.tail(*offset);
    if (!subtable_bytes) continue;
    BigEndian subtable(*subtable_bytes);
    auto format = subtable.u16(0);
    if (!format || !is_unicode_subtable(*platform, *encoding, *format)) continue;
    if (auto glyph = look_up(*format, subtable, character)) return glyph;
  }
  return std::nullopt;
}

}  // namespace varqel::fonts
