// The fonts of the built-in catalogue that stand in for characters a frame's font lacks.
#pragma once

#include <vector>

#include "fonts/big_endian.h"

namespace varqel::shaping {

// In the order they are tried: a Naskh for Arabic-script letters a Nastaliq lacks, then the
// interface font for Latin. Read once from the program's embedded interface files; a font
// missing from them is left out.
const std::vector<fonts::Bytes>& shipped_stand_in_fonts();

}  // namespace varqel::shaping
