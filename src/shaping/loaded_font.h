// One font read from the bytes of its file, ready for shaping and outlines.
#pragma once

#include <hb.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/sfnt_font.h"

namespace varqel::shaping {

inline constexpr std::string_view kFontParseError = "Failed to parse font (not a valid ttf/otf)";

// A glyph's outline in font units as drawn: commands (M, L, Q, C, Z) and their points.
struct GlyphOutline {
  std::string commands;
  std::vector<float> coordinates;  // x, y of each point of each command, in order
};

class LoadedFont {
 public:
  // Face 0 of the file. The bytes must outlive the font: HarfBuzz reads them in place.
  // Nothing when our own reader refuses the tables.
  static std::optional<LoadedFont> load(fonts::Bytes bytes);

  hb_font_t* hb() const { return font_.get(); }
  const fonts::SfntFont& tables() const { return tables_; }
  // Pixels per font unit at the given em size.
  float scale_for(float font_size) const { return font_size / static_cast<float>(tables_.units_per_em); }

  // Fonts that stand in for characters this one has no glyph for, tried in the order they
  // were added. They shape in this font's units, so advances add up across fonts.
  void add_stand_in(LoadedFont stand_in);
  bool has_stand_ins() const { return !stand_ins_.empty(); }
  // Index 0 is this font, 1 the first stand-in, and so on.
  const LoadedFont& font_at(std::uint8_t index) const { return index == 0 ? *this : stand_ins_[index - 1]; }
  // Pixels per font unit of font_at(index)'s own outlines, given this font's scale.
  float outline_scale(std::uint8_t index, float scale) const;
  // The first font, this one included, that has a glyph for the character; nothing when none has.
  std::optional<std::uint8_t> font_for(char32_t character) const;
  bool has_glyph(char32_t character) const;

  // The glyph's outline, drawn once and kept for the font's life. Safe from any thread.
  const GlyphOutline& outline(std::uint32_t glyph_id) const;
  // Its path text at the origin (0, 0) at this scale (pixels per font unit), written once for
  // each size and kept: a book asks for the same outlines page after page. Safe from any thread.
  std::shared_ptr<const std::string> path_at_origin(std::uint32_t glyph_id, float scale) const;

 private:
  struct FontRelease {
    void operator()(hb_font_t* font) const { hb_font_destroy(font); }
  };
  struct OutlineCache {
    explicit OutlineCache(std::size_t glyph_count) : drawn(glyph_count) {}
    std::mutex mutex;
    // By glyph id, null until drawn: read without the lock, as every glyph of an answer is.
    std::vector<std::atomic<const GlyphOutline*>> drawn;
    std::vector<std::unique_ptr<const GlyphOutline>> outlines;  // what `drawn` points to
    // (scale's bits, glyph id) -> path text; emptied when it grows past kMaxPathsAtOrigin,
    // while answers that hold some of its texts keep them.
    std::unordered_map<std::uint64_t, std::shared_ptr<const std::string>> paths_at_origin;
  };
  LoadedFont(fonts::SfntFont tables, hb_font_t* font)
      : tables_(std::move(tables)),
        font_(font),
        outlines_(std::make_unique<OutlineCache>(hb_face_get_glyph_count(hb_font_get_face(font)))) {}

  fonts::SfntFont tables_;
  std::unique_ptr<hb_font_t, FontRelease> font_;
  std::vector<LoadedFont> stand_ins_;
  std::unique_ptr<OutlineCache> outlines_;
};

}  // namespace varqel::shaping
