// Splitting one line into runs of one direction and one script, in visual order, so that
// numbers and Latin words inside right-to-left text come out the right way round.
#pragma once

#include <hb.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace varqel::shaping {

struct DirectionRun {
  std::size_t start;  // UTF-8 byte offsets into the line
  std::size_t end;
  bool rtl;
  hb_script_t script;  // HB_SCRIPT_INVALID when nothing in or around the run has a script
};

struct DirectionRuns {
  bool rtl = false;  // the line's own direction, from its first strong character
  std::vector<DirectionRun> visual;  // left to right
};

DirectionRuns split_direction_runs(std::string_view line);

}  // namespace varqel::shaping
