// import_inpage on 64 MiB files, as the command runs it on a file on disk: one of records in
// the older form, and one of UTF-16 text that both scan passes read in full (the even pass
// finds nothing because the text starts at an odd offset). The anchor, measured in the same
// run, is iconv converting the same UTF-16 bytes to UTF-8.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "inpage/import_inpage.h"

namespace {

constexpr std::size_t kFileSize = 64u << 20;
const std::string kSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// The files live in a folder of their own, removed when the run ends.
struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varqel-inpage-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~ScratchFolder() { std::filesystem::remove_all(path); }
};

std::string scratch_path(const char* name) {
  static const ScratchFolder folder;
  return (folder.path / name).string();
}

// Records of an Urdu sentence (04 + code per letter, spaces), each ending in 0D.
const std::string& record_file() {
  static const std::string path = [] {
    const std::string letters = "\x04\xA4\x04\xA6\x20\x04\x81\x04\xA4\x04\x9C\x20\x04\x9F\x04\xA2\x04\x8E\x20";
    std::string text;
    while (text.size() < 300) text += letters;
    text += '\r';
    const std::string record = std::string{static_cast<char>(text.size() & 0xFF), static_cast<char>(text.size() >> 8), 0, 0} + text;
    std::string file = kSignature + std::string(24, '\0') + std::string("\x0D\0\0\0\0\0", 6);
    while (file.size() + record.size() <= kFileSize) file += record;
    file.resize(kFileSize, '\0');
    const std::string at = scratch_path("records.inp");
    std::ofstream(at, std::ios::binary) << file;
    return at;
  }();
  return path;
}

// Urdu sentences in UTF-16 LE from an odd offset, lines ended by CR.
const std::string& utf16_file() {
  static const std::string path = [] {
    const std::u16string sentence = u"یہ ایک مختصر جملہ ہے جو بار بار لکھا گیا ہے۔\r";
    std::string file = kSignature + std::string(1, '\0');
    while (file.size() + sentence.size() * 2 <= kFileSize) {
      for (char16_t unit : sentence) file += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    }
    file.resize(kFileSize, '\0');
    const std::string at = scratch_path("utf16.inp");
    std::ofstream(at, std::ios::binary) << file;
    return at;
  }();
  return path;
}

void ImportRecords(benchmark::State& state) {
  record_file();  // written before the clock starts
  for (auto _ : state) {
    auto answer = varqel::inpage::import_inpage(record_file());
    if (answer.kind != varqel::framework::InvokeAnswer::Kind::Json) state.SkipWithError(answer.body.c_str());
    benchmark::DoNotOptimize(answer.body.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}

void ImportUtf16BothPasses(benchmark::State& state) {
  utf16_file();
  for (auto _ : state) {
    auto answer = varqel::inpage::import_inpage(utf16_file());
    if (answer.body.find(R"("legacy_format":false)") == std::string::npos) state.SkipWithError("not read by the scan");
    benchmark::DoNotOptimize(answer.body.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}

void AnchorIconvUtf16(benchmark::State& state) {
  utf16_file();
  for (auto _ : state) {
    // iconv stops at the signature's bytes, which are not UTF-16 text; -c skips them.
    if (std::system(("iconv -c -f UTF-16LE -t UTF-8 '" + utf16_file() + "' > /dev/null").c_str()) != 0)
      state.SkipWithError("iconv failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}

// Wall time: the anchor runs in a child process, whose work the CPU column does not count.
BENCHMARK(ImportRecords)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(ImportUtf16BothPasses)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(AnchorIconvUtf16)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

}  // namespace
