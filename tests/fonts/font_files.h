// Real fonts from Debian packages, read whole for tests.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace varqel::test {

inline const std::string kNastaliq = "/usr/share/fonts/truetype/noto/NotoNastaliqUrdu-Regular.ttf";
inline const std::string kNaskh = "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf";
inline const std::string kLatinOnly = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
// A Graphite font: shaped right only through HarfBuzz's default shaper list.
inline const std::string kGraphite = "/usr/share/fonts/truetype/awami/AwamiNastaliq-Regular.ttf";

inline std::vector<std::uint8_t> read_font_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("missing test font " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The font with its head table's unitsPerEm overwritten.
inline std::vector<std::uint8_t> with_units_per_em(std::vector<std::uint8_t> bytes, unsigned units_per_em) {
  const auto u16 = [&](std::size_t at) { return unsigned(bytes[at] << 8 | bytes[at + 1]); };
  for (std::size_t record = 12; record < 12 + 16 * u16(4); record += 16) {
    if (std::string(bytes.begin() + record, bytes.begin() + record + 4) != "head") continue;
    const std::size_t head = u16(record + 8) << 16 | u16(record + 10);
    bytes[head + 18] = static_cast<std::uint8_t>(units_per_em >> 8);
    bytes[head + 19] = static_cast<std::uint8_t>(units_per_em & 0xFF);
    return bytes;
  }
  throw std::runtime_error("font without a head table");
}

}  // namespace varqel::test
