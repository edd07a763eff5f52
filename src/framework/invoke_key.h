// The invoke key: a fresh secret per start that every page call must carry.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace varqel::framework {

// Z85 (ZeroMQ Base-85): each group of four bytes, read big-endian, becomes five digits.
// Answers nothing when the length is not a multiple of four.
std::optional<std::string> z85_encode(std::span<const std::uint8_t> bytes);

// 16 bytes from the system's random source written as 20 Z85 characters. Throws
// std::system_error when the random source fails.
std::string make_invoke_key();

// Compares in time that depends only on the lengths, so a caller cannot guess the key
// byte by byte from how long a refusal takes.
bool same_key(std::string_view expected, std::string_view given);

}  // namespace varqel::framework
