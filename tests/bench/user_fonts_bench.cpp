// Listing a fonts folder of about 60 Debian fonts (the Noto core fonts with Amiri, DejaVu
// Serif and Nafees beside them): list_user_fonts reads and classifies every file on every
// call. The anchor, measured in the same run, is fc-scan of the same files.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fonts/user_font_commands.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kNotoFonts = 56;

// A fonts folder filled once with links to the Debian fonts, removed at exit (the path is
// never destroyed, so the exit handler can still read it).
const fs::path& fonts_folder() {
  static const fs::path& folder = *new fs::path([] {
    std::string pattern = (fs::temp_directory_path() / "varqel-fonts-bench-XXXXXX").string();
    const fs::path made = ::mkdtemp(pattern.data());
    std::vector<fs::path> noto;
    for (const auto& entry : fs::directory_iterator("/usr/share/fonts/truetype/noto")) {
      if (entry.path().extension() == ".ttf") noto.push_back(entry.path());
    }
    std::sort(noto.begin(), noto.end());
    noto.resize(std::min(noto.size(), kNotoFonts));
    for (const char* extra : {"/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Bold.ttf",
                              "/usr/share/fonts/opentype/fonts-hosny-amiri/AmiriQuran.ttf",
                              "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
                              "/usr/share/fonts/truetype/fonts-nafees/NafeesWeb.ttf"}) {
      noto.emplace_back(extra);
    }
    for (const fs::path& font : noto) fs::create_symlink(font, made / font.filename());
    return made;
  }());
  static const bool removed_at_exit = std::atexit([] { fs::remove_all(fonts_folder()); }) == 0;
  (void)removed_at_exit;
  return folder;
}

std::uint64_t folder_bytes() {
  std::uint64_t total = 0;
  for (const auto& entry : fs::directory_iterator(fonts_folder())) total += fs::file_size(entry.path());
  return total;
}

void ListUserFonts(benchmark::State& state) {
  varqel::fonts::UserFontsPlace place{{fonts_folder()}, [](std::string_view, std::string_view) {}};
  std::size_t listed = 0;
  for (auto _ : state) {
    listed = varqel::fonts::list_user_fonts(place).size();
    benchmark::DoNotOptimize(listed);
  }
  state.counters["fonts"] = static_cast<double>(listed);
  state.counters["bytes_read"] = static_cast<double>(folder_bytes());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * folder_bytes()));
}
BENCHMARK(ListUserFonts)->Unit(benchmark::kMillisecond);

// The anchor: fontconfig's own scan of the same files, names and coverage included.
void FcScanAnchor(benchmark::State& state) {
  const std::string command = "fc-scan --format '%{family}\\n' '" + fonts_folder().string() + "' >/dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("fc-scan failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * folder_bytes()));
}
BENCHMARK(FcScanAnchor)->Unit(benchmark::kMillisecond);

}  // namespace
