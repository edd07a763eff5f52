// import_inpage on 64 MiB files, as the command runs it on a file on disk: one of records in
// the older form, and one of UTF-16 text that both scan passes read in full (the even pass
// finds nothing because the text starts at an odd offset). The anchor, measured first in the
// same run, is iconv converting each file's bytes from UTF-16 to UTF-8; each import prints
// its time over iconv's on the same file (x_iconv).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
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

// Seconds per conversion of each file by iconv, measured first in the same run.
double iconv_seconds[2] = {0, 0};
enum Fixture { kRecords, kUtf16 };
const std::string& fixture_path(Fixture fixture) { return fixture == kRecords ? record_file() : utf16_file(); }

void AnchorIconv(benchmark::State& state, Fixture fixture) {
  const std::string& path = fixture_path(fixture);  // written before the clock starts
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // iconv stops at bytes that are not UTF-16 text (the signature, record headers); -c skips them.
    if (std::system(("iconv -c -f UTF-16LE -t UTF-8 '" + path + "' > /dev/null").c_str()) != 0)
      state.SkipWithError("iconv failed");
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  iconv_seconds[fixture] = total / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}

// The import beside iconv on the same file: x_iconv is the mean import time over iconv's;
// first_ms is the first import of the run, whose answer lands in memory not used before.
void Import(benchmark::State& state, Fixture fixture) {
  const std::string& path = fixture_path(fixture);
  const std::string expected_form = fixture == kRecords ? R"("legacy_format":true})" : R"("legacy_format":false})";
  double total = 0, first = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto answer = varqel::inpage::import_inpage(path);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (first == 0) first = seconds;
    total += seconds;
    if (answer.kind != varqel::framework::InvokeAnswer::Kind::Json || !answer.body.ends_with(expected_form))
      state.SkipWithError(("not read in the expected form: " + answer.body.substr(0, 200)).c_str());
    benchmark::DoNotOptimize(answer.body.data());
  }
  const double mean = total / static_cast<double>(state.iterations());
  state.counters["x_iconv"] = iconv_seconds[fixture] > 0 ? mean / iconv_seconds[fixture] : 0;
  state.counters["first_ms"] = first * 1000;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}

// Wall time: the anchor runs in a child process, whose work the CPU column does not count.
// The anchors run first so that each import can be set beside them.
BENCHMARK_CAPTURE(AnchorIconv, records, kRecords)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK_CAPTURE(AnchorIconv, utf16, kUtf16)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK_CAPTURE(Import, records, kRecords)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK_CAPTURE(Import, utf16_both_passes, kUtf16)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

}  // namespace
