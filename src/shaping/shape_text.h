// The shape_text command: the glyphs of one text shaped as a single run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/invoke.h"

namespace varqel::shaping {

// Direction and script are guessed from the text; no bidirectional reordering. Answers
// the ShapeResult JSON, or the font error sentence.
framework::InvokeAnswer shape_text(const std::string& text, const std::vector<std::uint8_t>& font_bytes,
                                   float font_size);

}  // namespace varqel::shaping
