/*
 * Decides whether a block of bytes is a usable sfnt font and extracts its basic metrics. Control
 * runs one way through parse_sfnt: face_offset finds where the face begins, table_directory
 * gathers its tables, then head, hhea and maxp are checked in that order, so a font with several
 * faults reports the first one met. Refusals travel as the second alternative of a variant and are
 * passed up unchanged. OS/2 is optional and feeds nothing but the vertical metrics.
 */
#include "fonts/sfnt_font.h"

namespace varqel::fonts {
namespace {

constexpr std::uint32_t kTrueType = 0x00010000;
constexpr std::uint32_t kOpenTypeCff = table_tag("OTTO");
constexpr std::uint32_t kAppleTrueType = table_tag("true");
// Accepted by face_offset alone. Since is_font_magic leaves it out, a collection whose first face
// points at another collection is refused as unknown magic.
constexpr std::uint32_t kCollection = table_tag("ttcf");

constexpr std::uint16_t kMinUnitsPerEm = 16;
constexpr std::uint16_t kMaxUnitsPerEm = 16384;
constexpr std::uint16_t kUseTypoMetrics = 1 << 7;

constexpr SfntRefusal kUnknownMagic{"unknown magic"};
constexpr SfntRefusal kMalformed{"malformed font"};
constexpr SfntRefusal kNoSuchFace{"face index is out of bounds"};
constexpr SfntRefusal kBadHead{"the head table is missing or malformed"};
constexpr SfntRefusal kBadHhea{"the hhea table is missing or malformed"};
constexpr SfntRefusal kBadMaxp{"the maxp table is missing or malformed"};

bool is_font_magic(std::uint32_t version) {
  return version == kTrueType || version == kOpenTypeCff || version == kAppleTrueType;
}

std::variant<std::size_t, SfntRefusal> face_offset(const BigEndian& file) {
  auto version = file.u32(0);
  if (!version) return kUnknownMagic;
  if (*version == kCollection) {
    auto faces = file.u32(8);
    if (!faces) return kMalformed;
    if (*faces == 0) return kNoSuchFace;
    auto first = file.u32(12);
    if (!first) return kMalformed;
    return std::size_t{*first};
  }
  if (!is_font_magic(*version)) return kUnknownMagic;
  return std::size_t{0};
}

std::variant<std::vector<SfntTable>, SfntRefusal> table_directory(const BigEndian& file, std::size_t at) {
  auto version = file.u32(at);
  if (!version) return kMalformed;
  if (!is_font_magic(*version)) return kUnknownMagic;
  auto count = file.u16(at + 4);
  if (!count) return kMalformed;
  std::vector<SfntTable> tables;
  tables.reserve(*count);
  for (std::size_t i = 0; i < *count; ++i) {
    // Records are 16 bytes long and start 12 bytes past the face: with at = 0, the third record (i
    // = 2) is read from byte 44.
    const std::size_t record = at + 12 + i * 16;
    auto tag = file.u32(record);
    auto offset = file.u32(record + 8);
    auto length = file.u32(record + 12);
    // Unlike a table out of range, a record that cannot be read refuses the whole font.
    if (!tag || !offset || !length) return kMalformed;
    // A table that points outside the file is treated as missing.
    if (auto data = file.slice(*offset, *length)) tables.push_back({*tag, *data});
  }
  return tables;
}

struct Os2Metrics {
  std::uint16_t version = 0;
  std::uint16_t selection = 0;
  std::int16_t typo_ascender = 0;
  std::int16_t typo_descender = 0;
  std::uint16_t win_ascent = 0;
  std::uint16_t win_descent = 0;
};

std::optional<Os2Metrics> read_os2(std::optional<Bytes> table) {
  if (!table) return std::nullopt;
  BigEndian os2(*table);
  auto version = os2.u16(0);
  auto selection = os2.u16(62);
  auto typo_ascender = os2.i16(68);
  auto typo_descender = os2.i16(70);
  auto win_ascent = os2.u16(74);
  auto win_descent = os2.u16(76);
  // All or nothing: one field that cannot be read discards the table, and the metrics then come
  // from hhea alone.
  if (!version || !selection || !typo_ascender || !typo_descender || !win_ascent || !win_descent)
    return std::nullopt;
  return Os2Metrics{*version, *selection, *typo_ascender, *typo_descender, *win_ascent, *win_descent};
}

// The OpenType rules: typographic metrics when the font asks for them; else hhea; when
// hhea says 0, the typographic value; when that is 0 too, the Windows value.
void vertical_metrics(SfntFont& font, std::int16_t hhea_ascender, std::int16_t hhea_descender,
                      const std::optional<Os2Metrics>& os2) {
  if (os2 && os2->version >= 4 && (os2->selection & kUseTypoMetrics)) {
    font.ascender = os2->typo_ascender;
    font.descender = os2->typo_descender;
    return;
  }
  font.ascender = hhea_ascender;
  font.descender = hhea_descender;
  if (!os2) return;
  if (font.ascender == 0) font.ascender = os2->typo_ascender;
  // Tests the value the line above may just have set: hhea 0 and typographic 0 with a Windows
  // ascent of 1900 give 1900.
  if (font.ascender == 0) font.ascender = os2->win_ascent;
  if (font.descender == 0) font.descender = os2->typo_descender;
  // The Windows descent is an unsigned distance below the baseline while descender is signed,
  // hence the minus. Widening first keeps large values whole: 40000 becomes -40000, which 16 bits
  // could not hold.
  if (font.descender == 0) font.descender = -std::int32_t{os2->win_descent};
}

}  // namespace

// With duplicate tags the first record in directory order wins.
std::optional<Bytes> SfntFont::table(std::uint32_t tag) const {
  for (const auto& entry : tables)
    if (entry.tag == tag) return entry.data;
  return std::nullopt;
}

std::variant<SfntFont, SfntRefusal> parse_sfnt(Bytes bytes) {
  BigEndian file(bytes);
  auto at = face_offset(file);
  if (auto* refusal = std::get_if<SfntRefusal>(&at)) return *refusal;
  auto tables = table_directory(file, std::get<std::size_t>(at));
  if (auto* refusal = std::get_if<SfntRefusal>(&tables)) return *refusal;

  SfntFont font;
  // Has to come before the first font.table call, which searches this list.
  font.tables = std::move(std::get<std::vector<SfntTable>>(tables));
  auto head = font.table(table_tag("head"));
  if (!head || head->size() < 54) return kBadHead;
  BigEndian head_table(*head);
  auto units_per_em = head_table.u16(18);
  auto loca_format = head_table.i16(50);
  if (!units_per_em || *units_per_em < kMinUnitsPerEm || *units_per_em > kMaxUnitsPerEm) return kBadHead;
  // The two loca offset formats are 0 (short) and 1 (long). The value is checked here but not kept
  // in the font.
  if (!loca_format || (*loca_format != 0 && *loca_format != 1)) return kBadHead;

  auto hhea = font.table(table_tag("hhea"));
  // This size check is what lets the reads at 4 and 6 further down be dereferenced without a test
  // of their own.
  if (!hhea || hhea->size() < 36) return kBadHhea;

  auto maxp = font.table(table_tag("maxp"));
  // Six bytes cover the version and the glyph count, so the short 0.5 form passes as well as 1.0.
  if (!maxp || maxp->size() < 6) return kBadMaxp;
  BigEndian maxp_table(*maxp);
  auto maxp_version = maxp_table.u32(0);
  auto glyph_count = maxp_table.u16(4);
  if (!maxp_version || (*maxp_version != 0x00005000 && *maxp_version != 0x00010000)) return kBadMaxp;
  if (!glyph_count || *glyph_count == 0) return kBadMaxp;

  BigEndian hhea_table(*hhea);
  font.units_per_em = *units_per_em;
  font.glyph_count = *glyph_count;
  vertical_metrics(font, *hhea_table.i16(4), *hhea_table.i16(6), read_os2(font.table(table_tag("OS/2"))));
  return font;
}

std::optional<SfntFont> read_sfnt(Bytes bytes) {
  auto parsed = parse_sfnt(bytes);
  if (auto* font = std::get_if<SfntFont>(&parsed)) return std::move(*font);
  return std::nullopt;
}

}  // namespace varqel::fonts
