// A 6 MB font sent by the page as a JSON array of numbers (about 20 MB of text): decoded in
// one pass into a byte buffer, against parsing a JSON tree and converting it afterwards.
#include <benchmark/benchmark.h>

#include <random>

#include "framework/arguments.h"
#include "app/command_table.h"

namespace {

using namespace varqel;

// Built on first use and then shared, so the benchmarks read identical text. The fixed seed
// repeats the same bytes on every run.
const std::string& font_request() {
  static const std::string body = [] {
    std::mt19937 random(7);
    std::string text = R"({"text":"اردو","fontSize":16,"fontBytes":[)";
    constexpr std::size_t size = 6 * 1000 * 1000;
    for (std::size_t i = 0; i < size; ++i) {
      // Values from 0 to 255 average about 2.6 digits, so with the comma each byte of the font
      // costs about 3.6 characters, or some 21 MB in all.
      text += std::to_string(random() % 256);
      if (i + 1 < size) text += ',';
    }
    return text + "]}";
  }();
  return body;
}

// The request puts fontSize before fontBytes, so decoding has to match arguments by key and not by
// position.
constexpr app::ArgumentDeclaration shape_arguments[] = {app::arg::text("text"), app::arg::bytes("fontBytes"),
                                                 app::arg::number("fontSize")};

void StreamingDecode(benchmark::State& state) {
  // Made outside the loop, so that only decoding is timed.
  const framework::InvokeBody body{true, font_request()};
  for (auto _ : state) {
    framework::DecodedArguments decoded = framework::decode_arguments("shape_text", shape_arguments, body);
    if (!decoded.ok()) state.SkipWithError(decoded.error.c_str());
    benchmark::DoNotOptimize(decoded.values.data());
  }
  // Counts the JSON text read, not the 6 MB decoded, which keeps the rates of the three benchmarks
  // comparable.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * font_request().size()));
}

void TreeDecode(benchmark::State& state) {
  for (auto _ : state) {
    const nlohmann::json tree = nlohmann::json::parse(font_request());
    // By now the tree holds a JSON value for each of the six million numbers; this second pass
    // copies them into bytes.
    auto bytes = tree.at("fontBytes").get<std::vector<std::uint8_t>>();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * font_request().size()));
}

// The JSON reader's own pass over the text with a handler that keeps nothing: the floor
// under StreamingDecode.
void ReaderAlone(benchmark::State& state) {
  // Each handler returns true to keep the reader going; only parse_error returns false, which ends
  // the pass.
  struct KeepNothing : nlohmann::json_sax<nlohmann::json> {
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
  } handler;
  const std::string& text = font_request();
  for (auto _ : state) {
    // The result is kept in use so that the compiler cannot drop the parse.
    benchmark::DoNotOptimize(nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &handler));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(StreamingDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(ReaderAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(TreeDecode)->Unit(benchmark::kMillisecond);

}  // namespace
