/*
 * Finds one string in a font's name table and returns it as trimmed UTF-8. lookup_font_name checks
 * that each record is whole and points inside the table before it filters by id and encoding and
 * decodes the string. An English match returns at once; the first other usable match is held until
 * the walk ends, whether the records run out or a broken one stops it.
 */
#include "fonts/font_names.h"

#include "text/utf8.h"

namespace varqel::fonts {
namespace {

constexpr std::uint16_t kUnicodePlatform = 0;
constexpr std::uint16_t kWindowsPlatform = 3;
constexpr std::uint16_t kLastKnownPlatform = 4;
constexpr std::uint16_t kWindowsSymbol = 0;
constexpr std::uint16_t kWindowsUnicodeBmp = 1;
constexpr std::uint16_t kEnglishUnitedStates = 1033;
constexpr std::size_t kRecordSize = 12;

bool is_unicode_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// UTF-16BE to code points; nothing when a surrogate is unpaired or a byte is left over.
std::optional<std::u32string> decode_utf16be(Bytes bytes) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::u32string out;
  out.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const char32_t unit = char32_t(bytes[i]) << 8 | bytes[i + 1];
    // A low surrogate met here is unpaired, because the second half of a proper pair is skipped
    // below.
    if (unit >= 0xDC00 && unit <= 0xDFFF) return std::nullopt;
    if (unit < 0xD800 || unit > 0xDBFF) {
      out.push_back(unit);
      continue;
    }
    if (i + 3 >= bytes.size()) return std::nullopt;
    const char32_t low = char32_t(bytes[i + 2]) << 8 | bytes[i + 3];
    if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
    // For D83D DE00 this is 0x10000 + 0xF400 + 0x200, which is U+1F600.
    out.push_back(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
    i += 2;
  }
  return out;
}

std::optional<std::string> usable_string(Bytes bytes) {
  auto decoded = decode_utf16be(bytes);
  if (!decoded) return std::nullopt;
  std::u32string_view text = *decoded;
  while (!text.empty() && is_unicode_white_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_unicode_white_space(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  std::string utf8;
  for (char32_t c : text) text::append_utf8(utf8, c);
  return utf8;
}

bool is_readable_encoding(std::uint16_t platform, std::uint16_t encoding) {
  return platform == kUnicodePlatform ||
         (platform == kWindowsPlatform && (encoding == kWindowsSymbol || encoding == kWindowsUnicodeBmp));
}

}  // namespace

std::optional<std::string> lookup_font_name(const SfntFont& font, std::uint16_t name_id) {
  auto table = font.table(table_tag("name"));
  if (!table) return std::nullopt;
  BigEndian name(*table);
  auto count = name.u16(2);
  auto storage = name.u16(4);
  if (!count || !storage) return std::nullopt;

  std::optional<std::string> first_usable;
  for (std::size_t i = 0; i < *count; ++i) {
    // Records follow a 6-byte header, so record 2 starts at byte 30.
    const std::size_t at = 6 + i * kRecordSize;
    auto platform = name.u16(at);
    auto encoding = name.u16(at + 2);
    auto language = name.u16(at + 4);
    auto id = name.u16(at + 6);
    auto length = name.u16(at + 8);
    auto offset = name.u16(at + 10);
    // Leaving the loop, not the function, keeps a usable name that was already found.
    if (!platform || !encoding || !language || !id || !length || !offset) break;
    if (*platform > kLastKnownPlatform) break;
    // This runs before the filter below, so even a record for another name ends the walk when its
    // string lies outside. The sum is made in std::size_t, so two 16-bit values cannot wrap.
    auto string = name.slice(std::size_t{*storage} + *offset, *length);
    if (!string) break;
    if (*id != name_id || !is_readable_encoding(*platform, *encoding)) continue;
    auto usable = usable_string(*string);
    if (!usable) continue;
    // Nothing later could be preferred to an English record, so the walk need not go on.
    if (*language == 0 || *language == kEnglishUnitedStates) return usable;
    if (!first_usable) first_usable = std::move(usable);
  }
  return first_usable;
}

}  // namespace varqel::fonts
