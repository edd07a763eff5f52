// The window icon, a pencil drawing a curved stroke, in RGBA with rows top to bottom: the
// 128 × 128 picture the setup hook gives the window, and the 32 × 32 one it starts with.
#pragma once

#include <cstdint>
#include <span>

namespace varqel::app {

inline constexpr int window_icon_size = 128;
inline constexpr int default_window_icon_size = 32;

std::span<const std::uint8_t> window_icon();
std::span<const std::uint8_t> default_window_icon();

}  // namespace varqel::app
