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

}  // namespace varqel::test
