// The window icon: a pencil drawing a curved stroke, 128 × 128 RGBA, rows top to bottom.
#pragma once

#include <cstdint>
#include <span>

namespace varqel::app {

inline constexpr int window_icon_size = 128;

std::span<const std::uint8_t> window_icon();

}  // namespace varqel::app
