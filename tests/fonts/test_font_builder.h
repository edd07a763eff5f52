// Builds small sfnt fonts in memory, table by table, so each test can show one fault.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varqel::test {

using ByteVector = std::vector<std::uint8_t>;

// Appends numbers in big-endian order, as sfnt files store them. Each call returns the writer
// itself, so a table can be written as one chain in field order.
struct Writer {
  ByteVector bytes;
  // Keeps only the low eight bits, so a value too large for its field is cut without notice.
  Writer& u8(unsigned v) { bytes.push_back(static_cast<std::uint8_t>(v)); return *this; }
  Writer& u16(unsigned v) { return u8(v >> 8).u8(v & 0xFF); }
  // Negative values are stored in two's complement: -200 becomes 0xFF38.
  Writer& i16(int v) { return u16(static_cast<std::uint16_t>(v)); }
  Writer& u32(std::uint32_t v) { return u16(v >> 16).u16(v & 0xFFFF); }
  // Reads exactly four characters, so the text must have at least that many.
  Writer& tag(const char* t) { for (int i = 0; i < 4; ++i) u8(static_cast<unsigned char>(t[i])); return *this; }
  Writer& raw(const ByteVector& more) { bytes.insert(bytes.end(), more.begin(), more.end()); return *this; }
  Writer& zeros(std::size_t n) { bytes.insert(bytes.end(), n, 0); return *this; }
};

// Gives the full 54 bytes. The units per em land at byte 18, the place with_units_per_em patches
// in real fonts.
inline ByteVector head_table(unsigned units_per_em) {
  Writer w;
  w.u32(0x00010000).u32(0).u32(0).u32(0x5F0F3CF5).u16(0).u16(units_per_em).zeros(16);  // created, modified
  w.i16(0).i16(0).i16(0).i16(0).u16(0).u16(8).i16(2).i16(0).i16(0);                  // box … glyphDataFormat
  return w.bytes;
}

// 36 bytes in all, with the ascender at byte 4, the descender at byte 6 and a metrics count of 1
// at the end.
inline ByteVector hhea_table(int ascender, int descender) {
  Writer w;
  w.u32(0x00010000).i16(ascender).i16(descender).zeros(26).u16(1);
  return w.bytes;
}

inline ByteVector maxp_table(unsigned glyphs) {
  Writer w;
  // Version 0.5 of the table, which is only the version and the glyph count.
  w.u32(0x00005000).u16(glyphs);
  return w.bytes;
}

// Both descents lie below the baseline, but typo_descender is normally negative while win_descent
// is a positive distance.
struct Os2Values {
  unsigned version = 4;
  bool use_typo_metrics = false;
  int typo_ascender = 0;
  int typo_descender = 0;
  unsigned win_ascent = 0;
  unsigned win_descent = 0;
};

inline ByteVector os2_table(const Os2Values& v) {
  Writer w;
  // The selection flags sit at byte 62, after the version and 60 bytes left at zero; 0x80 is bit
  // 7, which asks for the typographic metrics.
  w.u16(v.version).zeros(60).u16(v.use_typo_metrics ? 0x80 : 0).u16(0).u16(0);  // … fsSelection, first/last char
  // The table is 96 bytes long whatever version it states, so tests of older versions change the
  // number and nothing else.
  w.i16(v.typo_ascender).i16(v.typo_descender).i16(0).u16(v.win_ascent).u16(v.win_descent).zeros(18);
  return w.bytes;
}

// One cmap encoding record and its subtable bytes.
struct CmapEntry {
  unsigned platform;
  unsigned encoding;
  ByteVector subtable;
};

inline ByteVector cmap_table(const std::vector<CmapEntry>& entries) {
  Writer w;
  w.u16(0).u16(static_cast<unsigned>(entries.size()));
  // Offsets count from the start of the table, past a 4-byte header and 8 bytes per record. With
  // two entries the first subtable begins at 20.
  std::uint32_t offset = 4 + 8 * static_cast<std::uint32_t>(entries.size());
  for (const auto& e : entries) {
    w.u16(e.platform).u16(e.encoding).u32(offset);
    offset += static_cast<std::uint32_t>(e.subtable.size());
  }
  // Must follow the order of the records above, or the offsets would point at the wrong subtables.
  for (const auto& e : entries) w.raw(e.subtable);
  return w.bytes;
}

inline ByteVector cmap_format0(const std::map<unsigned, unsigned>& map) {
  Writer w;
  // The length is a 6-byte header plus one byte for each of the 256 codes.
  w.u16(0).u16(262).u16(0);
  // Glyph numbers are single bytes here, and a code absent from the map gets 0.
  for (unsigned c = 0; c < 256; ++c) w.u8(map.count(c) ? map.at(c) : 0);
  return w.bytes;
}

// One segment per character, each with its own delta, plus the closing 0xFFFF segment.
inline ByteVector cmap_format4(const std::map<unsigned, unsigned>& map) {
  // The segments have to be sorted by character, which the map's own order provides.
  std::vector<std::pair<unsigned, unsigned>> segments(map.begin(), map.end());
  // Its delta works out as 1, which wraps 0xFFFF round to glyph 0.
  segments.push_back({0xFFFF, 0});
  const unsigned n = static_cast<unsigned>(segments.size());
  Writer w;
  // The length is 14 bytes of header, 2 of padding and four arrays of two bytes per segment. The
  // search fields stay at zero.
  w.u16(4).u16(16 + 8 * n).u16(0).u16(2 * n).u16(0).u16(0).u16(0);
  for (auto& s : segments) w.u16(s.first);
  // The format puts this padding between the end codes and the start codes.
  w.u16(0);
  for (auto& s : segments) w.u16(s.first);
  // The delta is added to the character modulo 65536. For 0x0628 and glyph 42 it is 0xFA02, and
  // 0x0628 + 0xFA02 wraps to 42.
  for (auto& s : segments) w.u16((s.second - s.first) & 0xFFFF);
  // A range offset of zero means the glyph comes from the delta alone, without a glyph array.
  for (unsigned i = 0; i < n; ++i) w.u16(0);
  return w.bytes;
}

inline ByteVector cmap_format6(unsigned first, const std::vector<unsigned>& glyphs) {
  Writer w;
  // The length is a 10-byte header plus two bytes per glyph; the glyph of a character is found at
  // its distance from `first`.
  w.u16(6).u16(10 + 2 * static_cast<unsigned>(glyphs.size())).u16(0).u16(first).u16(static_cast<unsigned>(glyphs.size()));
  for (unsigned g : glyphs) w.u16(g);
  return w.bytes;
}

inline ByteVector cmap_format10(std::uint32_t first, const std::vector<unsigned>& glyphs) {
  Writer w;
  // Unlike format 6, the length, first character and count are 32 bits wide, so characters above
  // 0xFFFF fit. The header takes 20 bytes.
  w.u16(10).u16(0).u32(20 + 2 * static_cast<std::uint32_t>(glyphs.size())).u32(0).u32(first);
  w.u32(static_cast<std::uint32_t>(glyphs.size()));
  for (unsigned g : glyphs) w.u16(g);
  return w.bytes;
}

// Both ends belong to the range. In format 12 `glyph` is that of `start` and rises by one per
// character; in format 13 it serves the whole range.
struct Group {
  std::uint32_t start;
  std::uint32_t end;
  std::uint32_t glyph;
};

// Formats 12 and 13 share this layout of a 16-byte header and 12 bytes per group. Groups are
// written as given, so callers list them in ascending order.
inline ByteVector cmap_grouped(unsigned format, const std::vector<Group>& groups) {
  Writer w;
  w.u16(format).u16(0).u32(16 + 12 * static_cast<std::uint32_t>(groups.size())).u32(0);
  w.u32(static_cast<std::uint32_t>(groups.size()));
  for (const auto& g : groups) w.u32(g.start).u32(g.end).u32(g.glyph);
  return w.bytes;
}

// Format 2 with two sub-headers: single bytes 0x20–0x7F and two-byte codes led by `lead`.
inline ByteVector cmap_format2(unsigned lead, unsigned low_first, const std::vector<unsigned>& two_byte_glyphs) {
  Writer w;
  const unsigned single_count = 0x60;
  w.u16(2).u16(0).u16(0);
  // Each key is a sub-header's index times eight, its size in bytes. Only `lead` selects
  // sub-header 1; the other bytes use sub-header 0, meant for single-byte codes.
  for (unsigned high = 0; high < 256; ++high) w.u16(high == lead ? 8 : 0);
  // Sub-header 0 reads glyphs right after the two sub-headers; sub-header 1 after those.
  w.u16(0x20).u16(single_count).i16(0).u16(8 + 2);
  // The last field counts from its own position: 2 bytes for itself, then the 192 bytes of
  // sub-header 0's glyphs. The field above likewise skips itself and the 8 bytes of this
  // sub-header.
  w.u16(low_first).u16(static_cast<unsigned>(two_byte_glyphs.size())).i16(0).u16(2 + 2 * single_count);
  // Glyphs for single bytes start at 100 for 0x20, so 'B' gets 134.
  for (unsigned i = 0; i < single_count; ++i) w.u16(100 + i);
  for (unsigned g : two_byte_glyphs) w.u16(g);
  return w.bytes;
}

// An sfnt file of the given tables (tag, bytes), each padded to four bytes. `placed_at`
// is where the file will start inside a collection: table offsets count from there.
inline ByteVector sfnt_file(const std::vector<std::pair<std::string, ByteVector>>& tables,
                            std::uint32_t placed_at = 0) {
  Writer w;
  const unsigned n = static_cast<unsigned>(tables.size());
  w.u32(0x00010000).u16(n).u16(0).u16(0).u16(0);
  // Table data starts after a 12-byte header and 16 bytes per directory record, which is 60 for
  // three tables in a file of its own.
  std::uint32_t offset = placed_at + 12 + 16 * n;
  for (const auto& [tag, data] : tables) {
    // The checksum is left at zero, and the length recorded is that of the data without its
    // padding.
    w.tag(tag.c_str()).u32(0).u32(offset).u32(static_cast<std::uint32_t>(data.size()));
    // Rounds up to a multiple of four: a head table of 54 bytes takes 56. The padding written
    // below uses the same sum, so offsets and data stay in step.
    offset += static_cast<std::uint32_t>((data.size() + 3) & ~std::size_t{3});
  }
  for (const auto& [tag, data] : tables) {
    w.raw(data);
    w.zeros(((data.size() + 3) & ~std::size_t{3}) - data.size());
  }
  return w.bytes;
}

// One name record; the string is stored as given (UTF-16BE for the platforms we read).
struct NameRecord {
  unsigned platform = 3;
  unsigned encoding = 1;
  unsigned language = 1033;
  unsigned name_id = 1;
  ByteVector string;
};

inline ByteVector utf16be(std::u16string_view text) {
  ByteVector out;
  for (char16_t unit : text) {
    // High byte first. Units are copied one by one with no check of surrogate pairs.
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
  }
  return out;
}

// A Windows Unicode-BMP record in US English.
inline NameRecord windows_name(unsigned name_id, std::u16string_view text, unsigned language = 1033) {
  return {3, 1, language, name_id, utf16be(text)};
}

// Format 0: records in the given order, strings stored after them in the same order.
inline ByteVector name_table(const std::vector<NameRecord>& records) {
  Writer w;
  const unsigned count = static_cast<unsigned>(records.size());
  // The third field is where string storage begins, after a 6-byte header and 12 bytes per record.
  w.u16(0).u16(count).u16(6 + 12 * count);
  unsigned offset = 0;
  for (const auto& r : records) {
    w.u16(r.platform).u16(r.encoding).u16(r.language).u16(r.name_id);
    // The length is in bytes, so a UTF-16 name counts two per unit, and the offset counts from the
    // start of string storage, not of the table.
    w.u16(static_cast<unsigned>(r.string.size())).u16(offset);
    offset += static_cast<unsigned>(r.string.size());
  }
  for (const auto& r : records) w.raw(r.string);
  return w.bytes;
}

// The defaults describe a font that is accepted as it stands, so a test sets only the values it is
// about.
struct TestFont {
  unsigned units_per_em = 1000;
  int hhea_ascender = 800;
  int hhea_descender = -200;
  bool with_os2 = false;
  Os2Values os2{};
  std::vector<CmapEntry> cmap{};
  std::vector<NameRecord> names{};
};

// head, hhea and maxp are written for every design, the others only on request. An empty cmap or
// names list leaves its table out altogether, which is how tests get a font without one.
// `placed_at` shifts the table offsets but adds no bytes in front.
inline ByteVector build_font(const TestFont& design, std::uint32_t placed_at = 0) {
  std::vector<std::pair<std::string, ByteVector>> tables = {
      {"head", head_table(design.units_per_em)},
      {"hhea", hhea_table(design.hhea_ascender, design.hhea_descender)},
      {"maxp", maxp_table(300)}};
  if (design.with_os2) tables.push_back({"OS/2", os2_table(design.os2)});
  if (!design.cmap.empty()) tables.push_back({"cmap", cmap_table(design.cmap)});
  if (!design.names.empty()) tables.push_back({"name", name_table(design.names)});
  return sfnt_file(tables, placed_at);
}

}  // namespace varqel::test
