#include "shaping/shipped_stand_in_fonts.h"

#include <array>
#include <string>
#include <string_view>

#include "framework/assets.h"

namespace varqel::shaping {
namespace {

constexpr std::array<std::string_view, 2> kStandInPaths = {"/fonts/NotoNaskhArabic-Regular.ttf",
                                                           "/fonts/ui/Manrope-Regular.ttf"};

struct ShippedFonts {
  std::vector<std::string> files;
  std::vector<fonts::Bytes> bytes;

  ShippedFonts() {
    files.reserve(kStandInPaths.size());
    for (std::string_view path : kStandInPaths) {
      const auto compressed = framework::embedded_assets().find(path);
      // A font that is missing or fails to decode is skipped, and later ones move up: without the
      // first path, the second is at index 0.
      if (!compressed) continue;
      if (auto decoded = framework::decode_asset(*compressed)) files.push_back(std::move(*decoded));
    }
    // Runs only once `files` is complete, so no later push_back can move a string whose address
    // was taken.
    for (const std::string& file : files)
      bytes.emplace_back(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
  }
};

}  // namespace

const std::vector<fonts::Bytes>& shipped_stand_in_fonts() {
  static const ShippedFonts fonts;
  return fonts.bytes;
}

}  // namespace varqel::shaping
