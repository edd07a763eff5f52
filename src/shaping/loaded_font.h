// One font read from the bytes of its file, ready for shaping and outlines.
#pragma once

#include <hb.h>

#include <memory>
#include <optional>
#include <string_view>

#include "fonts/sfnt_font.h"

namespace varqel::shaping {

inline constexpr std::string_view kFontParseError = "Failed to parse font (not a valid ttf/otf)";

class LoadedFont {
 public:
  // Face 0 of the file. The bytes must outlive the font: HarfBuzz reads them in place.
  // Nothing when our own reader refuses the tables.
  static std::optional<LoadedFont> load(fonts::Bytes bytes);

  hb_font_t* hb() const { return font_.get(); }
  const fonts::SfntFont& tables() const { return tables_; }
  // Pixels per font unit at the given em size.
  float scale_for(float font_size) const { return font_size / static_cast<float>(tables_.units_per_em); }

 private:
  struct FontRelease {
    void operator()(hb_font_t* font) const { hb_font_destroy(font); }
  };
  LoadedFont(fonts::SfntFont tables, hb_font_t* font) : tables_(std::move(tables)), font_(font) {}

  fonts::SfntFont tables_;
  std::unique_ptr<hb_font_t, FontRelease> font_;
};

}  // namespace varqel::shaping
