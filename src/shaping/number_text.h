// Numbers as text, independent of the process locale (GTK sets it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace varqel::shaping {

// The shortest text that reads back as the same 32-bit float; null when not finite.
void append_json_number(std::string& out, float value);
void append_json_number(std::string& out, std::uint32_t value);

// `,"name":value`, a numeric member after the first one of a JSON object.
void append_json_member(std::string& out, std::string_view name, float value);
void append_json_member(std::string& out, std::string_view name, std::uint32_t value);

// Fixed-point with exactly two decimals, as outline path text needs.
void append_two_decimals(std::string& out, float value);

// The same written at `out`, which has room for kTwoDecimalsRoom characters; returns the end.
inline constexpr std::size_t kTwoDecimalsRoom = 64;
char* write_two_decimals(char* out, float value);

}  // namespace varqel::shaping
