/*
 * Shapes a line run by run, joining the glyphs in visual order and summing their advances in font
 * units. Measuring does the same shaping and keeps only the advance.
 */
#include "shaping/line_shaping.h"

namespace varqel::shaping {

RunRequest request_for(const DirectionRun& run) {
  RunRequest request{run.start, run.end, run.rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR, std::nullopt};
  // A run with no script of its own leaves the request's script unset instead of passing on the
  // invalid marker.
  if (run.script != HB_SCRIPT_INVALID) request.script = run.script;
  return request;
}

ShapedLine shape_line(const LoadedFont& font, std::string_view line) {
  const DirectionRuns runs = split_direction_runs(line);
  ShapedLine shaped;
  shaped.rtl = runs.rtl;
  for (const DirectionRun& run : runs.visual) {
    ShapedRun glyphs = shape_run(font, line, request_for(run));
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
