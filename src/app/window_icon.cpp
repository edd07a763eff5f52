/*
 * Embeds the two icon pictures in the program's read-only data through the assembler and hands
 * them out as spans, without copying or decoding.
 */
#include "app/window_icon.h"

// VARQEL_WINDOW_ICON and VARQEL_DEFAULT_WINDOW_ICON name the pictures drawn at build time by
// scripts/draw-window-icon.
__asm__(".section .rodata\n"
        ".global varqel_window_icon\nvarqel_window_icon:\n.incbin \"" VARQEL_WINDOW_ICON "\"\n"
        ".global varqel_default_window_icon\nvarqel_default_window_icon:\n.incbin \"" VARQEL_DEFAULT_WINDOW_ICON "\"\n"
        ".previous\n");
// C linkage keeps these names equal to the assembler's labels.
extern "C" const std::uint8_t varqel_window_icon[];
extern "C" const std::uint8_t varqel_default_window_icon[];

namespace varqel::app {

std::span<const std::uint8_t> window_icon() {
  // The symbol carries no length, so picture and constant must change together: 128 × 128 × 4 =
  // 65536 bytes.
  return {varqel_window_icon, static_cast<std::size_t>(window_icon_size) * window_icon_size * 4};
}

std::span<const std::uint8_t> default_window_icon() {
  return {varqel_default_window_icon, static_cast<std::size_t>(default_window_icon_size) * default_window_icon_size * 4};
}

}  // namespace varqel::app
