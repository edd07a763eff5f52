// Copying a font's bytes into the fonts folder without ever replacing a file there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <variant>

namespace varqel::fonts {

// The numbered names tried after the name itself: "{stem} (2).{ext}" … "{stem} (999).{ext}".
inline constexpr int kLastCopyNumber = 999;

// Writes the bytes to a hidden temporary file in the folder, forces them to disk and then
// gives the file the first free name of `name`, "{stem} (2).{ext}", …, so a reader never sees
// a partly written font and no existing file is replaced, even one that appears meanwhile.
// The path of the new font, or "could not copy it to {target}: {reason}" (the temporary
// file removed), or "no free name is left for it in the fonts folder".
std::variant<std::filesystem::path, std::string> copy_font_into(const std::filesystem::path& folder,
                                                                 const std::string& name,
                                                                 std::span<const std::uint8_t> bytes);

}  // namespace varqel::fonts
