// Trial widths of the line breaking read from one shaping of the whole paragraph.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "shaping/direction_runs.h"
#include "shaping/loaded_font.h"

namespace varqel::shaping {

// The paragraph is shaped once, run by run. The width of a part of it is then read from
// that shaping when the part splits into the same direction runs and HarfBuzz marks both
// ends safe to break; otherwise the part is shaped on its own. Either way the width is
// the one measure_text_width gives for the part as a line of its own.
class ParagraphWidths {
 public:
  ParagraphWidths(const LoadedFont& font, std::string_view paragraph, float scale);

  float operator()(std::size_t start, std::size_t end) const;

 private:
  enum class Boundary : std::uint8_t { inside_cluster, safe, unsafe };

  bool same_runs_as_paragraph(std::size_t start, std::size_t end) const;
  bool safe_cut(std::size_t at) const;

  const LoadedFont& font_;
  std::string_view paragraph_;
  float scale_;
  std::vector<DirectionRun> runs_;       // logical order
  std::vector<std::int64_t> advance_before_;  // per byte offset: advances of the glyphs of earlier clusters
  std::vector<Boundary> boundary_;        // per byte offset
};

}  // namespace varqel::shaping
