/*
 * Turns a font file's bytes into an entry with a display name, a size and three script flags, or
 * into a refusal sentence. classify_font parses first, and the name and flags are worked out only
 * from a font that parsed. The flags come from looking up sample letters in the character map, so
 * they tell whether those letters have glyphs, not whether a whole script is covered.
 */
#include "fonts/font_classification.h"

#include <array>

#include "fonts/cmap.h"
#include "fonts/font_names.h"
#include "text/utf8.h"

namespace varqel::fonts {
namespace {

// Subfamilies that say nothing beyond the family.
bool is_plain_style(std::string_view subfamily) {
  constexpr std::array<std::string_view, 4> plain = {"regular", "normal", "roman", "book"};
  std::string lower(subfamily);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (std::string_view word : plain)
    if (lower == word) return true;
  return false;
}

std::string display_name(const SfntFont& font, const std::filesystem::path& path) {
  std::optional<std::string> family = lookup_font_name(font, kTypographicFamilyName);
  std::optional<std::string> subfamily;
  // The names are taken as a pair: a font with a typographic family but no typographic subfamily
  // shows the family alone and does not borrow the ordinary subfamily.
  if (family) {
    subfamily = lookup_font_name(font, kTypographicSubfamilyName);
  } else {
    subfamily = lookup_font_name(font, kSubfamilyName);
    family = lookup_font_name(font, kFamilyName);
  }
  if (!family) {
    // A subfamily found above is still appended to this fallback, so the stem “foo” with “Bold”
    // shows as “foo Bold”.
    const std::string stem = path.stem().string();
    family = text::is_valid_utf8(stem) ? stem : "Font";
  }
  if (!subfamily || is_plain_style(*subfamily)) return *family;
  return *family + " " + *subfamily;
}

}  // namespace

bool covers_text(const SfntFont& font, std::u32string_view text) {
  for (char32_t c : text) {
    auto glyph = glyph_for_char(font, c);
    if (!glyph || *glyph == 0) return false;
  }
  return true;
}

std::variant<UserFontEntry, std::string> classify_font(const std::filesystem::path& path, Bytes bytes) {
  auto parsed = parse_sfnt(bytes);
  if (auto* refusal = std::get_if<SfntRefusal>(&parsed)) {
    return "not a usable font (" + std::string(refusal->reason) + ")";
  }
  const SfntFont& font = std::get<SfntFont>(parsed);
  UserFontEntry entry;
  entry.path = path;
  const std::string file = path.filename().string();
  if (text::is_valid_utf8(file)) entry.file = file;
  entry.name = display_name(font, path);
  entry.size = bytes.size();
  entry.urdu = covers_text(font, kUrduTestLetters);
  entry.arabic = covers_text(font, kArabicTestLetters);
  entry.latin = covers_text(font, kLatinTestLetters);
  return entry;
}

nlohmann::ordered_json to_json(const UserFontEntry& entry) {
  // The JSON library by default throws when it serializes a string that is not UTF-8, so the bad
  // bytes are replaced first.
  return {{"path", text::replace_malformed_utf8(entry.path.string())},
          {"file", entry.file},
          {"name", entry.name},
          {"size", entry.size},
          {"urdu", entry.urdu},
          {"arabic", entry.arabic},
          {"latin", entry.latin}};
}

}  // namespace varqel::fonts
