/*
 * Turns one-byte codes into Unicode characters. inpage_character tries two ranges and a list of
 * single codes first and takes the rest from a table built at compile time, whose entries are
 * offsets from U+0600. Every one of the 256 codes gets a character, so there is no failure to
 * handle. Different codes may give the same character, so the mapping can't be reversed code for
 * code.
 */
#include "inpage/code_table.h"

#include <array>

namespace varqel::inpage {
namespace {

// Offsets into the Arabic block (U+0600 + offset) for the codes that are not drawn from
// the punctuation table below; a code not listed here maps to its own value.
constexpr std::array<std::uint8_t, 256> arabic_offsets = [] {
  std::array<std::uint8_t, 256> table{};
  // Identity comes first and the runs then overwrite it. Code 229 is in no run and no case below,
  // so it gives U+06E5.
  for (int code = 0; code < 256; ++code) table[code] = static_cast<std::uint8_t>(code);
  const auto set_run = [&table](int first, std::initializer_list<int> offsets) {
    // A run fills consecutive codes: set_run(201, {0x23, 0x25}) sets 201 to 0x23 and 202 to 0x25.
    for (int offset : offsets) table[first++] = static_cast<std::uint8_t>(offset);
  };
  set_run(8, {0x55});
  set_run(107, {0x41});
  set_run(129, {0x27, 0x28, 0x7E, 0x2A, 0x79, 0x2B, 0x2C, 0x86});
  set_run(137, {0x2D, 0x2E, 0x2F, 0x88, 0x30, 0x31, 0x91, 0x32});
  set_run(145, {0x98, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39});
  set_run(153, {0x3A, 0x41, 0x42, 0xA9, 0xAF, 0x44, 0x45, 0x46});
  set_run(161, {0xBA, 0x48, 0x26, 0xCC, 0xD2, 0xC1, 0xBE, 0x4D});
  set_run(169, {0x40, 0x50, 0x4E, 0x4F, 0x51, 0x11, 0xAF, 0x56});
  set_run(177, {0xE1, 0xB2, 0x53, 0x52, 0x4C, 0x24, 0xA3, 0x4A});
  set_run(185, {0xC3, 0xBA, 0xBB, 0xBC, 0x70, 0x57, 0x54, 0xC0});
  set_run(193, {0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0x4B, 0x22});
  set_run(201, {0x23, 0x25});
  set_run(204, {0x1F, 0x1F, 0x1F, 0x14});
  set_run(222, {0x6A});
  set_run(230, {0x13, 0x12, 0x6D});
  set_run(234, {0x1B});
  set_run(237, {0x0C, 0x1F});
  set_run(240, {0xC7, 0x0D, 0x0E, 0xD4, 0x19});
  set_run(247, {0x01, 0x10, 0x6B});
  return table;
}();

}  // namespace

char32_t inpage_character(std::uint8_t code) noexcept {
  if (code >= 9 && code <= 13) return code;
  // Ten codes in a row: 208 gives U+06F0 and 217 gives U+06F9.
  if (code >= 208 && code <= 217) return U'\u06F0' + (code - 208);
  switch (code) {
    case 32: return U' ';
    case 58: return U'^';
    case 203: return U'\uFDF2';
    case 218: return U'!';
    case 219: return U'}';
    case 220: return U'{';
    case 221: return U'$';
    case 223: return U'/';
    case 224: return U'\u2026';
    case 225: return U')';
    case 226: return U'(';
    case 227: return U'*';
    case 228: return U'+';
    case 233: return U':';
    case 235: return U'\u00D7';
    case 236: return U'=';
    case 239: return U'\u00F7';
    case 245: return U'\u2212';
    case 246: return U'\uFDFA';
    case 250: return U']';
    case 251: return U'[';
    case 252: return U'.';
    case 253: return U'\u2018';
    case 254: return U'\u2019';
    // Table entries for codes handled above are never read, so changing one of those characters
    // has to happen above, not in the table.
    default: return U'\u0600' + arabic_offsets[code];
  }
}

}  // namespace varqel::inpage
