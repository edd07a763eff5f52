#include "shaping/line_shaping.h"

#include "shaping/direction_runs.h"

namespace varqel::shaping {

ShapedLine shape_line(const LoadedFont& font, std::string_view line) {
  const DirectionRuns runs = split_direction_runs(line);
  ShapedLine shaped;
  shaped.rtl = runs.rtl;
  for (const DirectionRun& run : runs.visual) {
    RunRequest request{run.start, run.end, run.rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR, std::nullopt};
    if (run.script != HB_SCRIPT_INVALID) request.script = run.script;
    ShapedRun glyphs = shape_run(font, line, request);
    for (const ShapedGlyph& glyph : glyphs.glyphs) shaped.advance += glyph.x_advance;
    shaped.glyphs.insert(shaped.glyphs.end(), glyphs.glyphs.begin(), glyphs.glyphs.end());
  }
  return shaped;
}

float measure_text_width(const LoadedFont& font, std::string_view text, float scale) {
  if (text.empty()) return 0.0f;
  return units_to_pixels(shape_line(font, text).advance, scale);
}

}  // namespace varqel::shaping
