// Numbers as text, independent of the process locale (GTK sets it).
#pragma once

#include <cstdint>
#include <string>

namespace varqel::shaping {

// The shortest text that reads back as the same 32-bit float; null when not finite.
void append_json_number(std::string& out, float value);
void append_json_number(std::string& out, std::uint32_t value);

// Fixed-point with exactly two decimals, as outline path text needs.
void append_two_decimals(std::string& out, float value);

}  // namespace varqel::shaping
