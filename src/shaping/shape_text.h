// The shape_text command: the glyphs of one text shaped as a single run.
#pragma once

#include <string_view>

#include "fonts/big_endian.h"
#include "framework/invoke.h"

namespace varqel::shaping {

struct ShapeRequest {
  std::string_view text;
  fonts::Bytes font_bytes;
  float font_size = 0;
};

// Direction and script are guessed from the text; no bidirectional reordering. Answers
// the ShapeResult JSON, or the font error sentence.
framework::InvokeAnswer shape_text(const ShapeRequest& request);

}  // namespace varqel::shaping
