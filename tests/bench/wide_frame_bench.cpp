// The largest text layout_text accepts (64 KB of Urdu prose, Noto Nastaliq Urdu): laid out
// in a page-wide frame (the anchor) and as one line in the widest frame the command accepts,
// the worst case its limits leave. Run by hand: build/tests/bench/wide_frame_bench.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/urdu_prose.h"
#include "shaping/layout_text.h"
#include "shaping/request_limits.h"

namespace {

using namespace varqel;

const std::vector<std::uint8_t>& font_bytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    std::ifstream in("/usr/share/fonts/truetype/noto/NotoNastaliqUrdu-Regular.ttf", std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  return bytes;
}

// One paragraph of prose, as long as the limit allows.
const std::string& longest_paragraph() {
  static const std::string text = [] {
    std::string prose(test::kUrduProse);
    for (char& c : prose) c = c == '\n' ? ' ' : c;
    std::string out;
    while (out.size() + prose.size() + 1 <= shaping::kMaxTextBytes) out += prose + " ";
    return out;
  }();
  return text;
}

void LayOut(benchmark::State& state, float font_size, float frame_width) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(shaping::layout_text(longest_paragraph(), font_bytes(), font_size, frame_width,
                                                  std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * longest_paragraph().size()));
}

void PageWideFrame(benchmark::State& state) { LayOut(state, 24, 700); }
void OneLineInTheWidestFrame(benchmark::State& state) { LayOut(state, 0.5f, shaping::kMaxLength); }

BENCHMARK(PageWideFrame)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OneLineInTheWidestFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
