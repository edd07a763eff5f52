// A page of Urdu prose (Noto Nastaliq Urdu, 24 px, justified, 600 px wide): our layout_text
// against the floor of one shaping pass over the whole text, and against libraqm.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>
#include <raqm.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/arguments.h"
#include "app/command_table.h"
#include "bench/urdu_prose.h"
#include "shaping/layout_text.h"

namespace {

using namespace varqel;

// Another font may be named in VARQEL_BENCH_FONT (scripts/bench-layout measures two).
const char* const kFontPath = [] {
  const char* chosen = std::getenv("VARQEL_BENCH_FONT");
  return chosen ? chosen : "/usr/share/fonts/truetype/noto/NotoNastaliqUrdu-Regular.ttf";
}();

const std::vector<std::uint8_t>& font_bytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    std::ifstream in(kFontPath, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  return bytes;
}

shaping::LayoutRequest page_request() {
  shaping::LayoutRequest request;
  request.text = test::kUrduProse;
  request.font_bytes = font_bytes();
  request.font_size = 24;
  request.frame_width = 600;
  request.align = "justify";
  return request;
}

void shape_whole_text(hb_font_t* font) {
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf8(buffer, test::kUrduProse.data(), static_cast<int>(test::kUrduProse.size()), 0, -1);
  hb_buffer_set_language(buffer, hb_language_from_string("und", -1));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(font, buffer, nullptr, 0);
  benchmark::DoNotOptimize(hb_buffer_get_length(buffer));
  hb_buffer_destroy(buffer);
}

hb_font_t* make_font() {
  const auto& bytes = font_bytes();
  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()), bytes.size(),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* font = hb_font_create(face);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
  return font;
}

// The floor: one hb_shape of the whole text with a font made once.
void SingleShapingPass(benchmark::State& state) {
  hb_font_t* font = make_font();
  for (auto _ : state) shape_whole_text(font);
  hb_font_destroy(font);
}

// The same with the font made from its bytes for every pass, as every request must.
void SingleShapingPassFreshFont(benchmark::State& state) {
  for (auto _ : state) {
    hb_font_t* font = make_font();
    shape_whole_text(font);
    hb_font_destroy(font);
  }
}

void Libraqm(benchmark::State& state) {
  FT_Library library;
  FT_Init_FreeType(&library);
  FT_Face face;
  FT_New_Face(library, kFontPath, 0, &face);
  FT_Set_Char_Size(face, 0, 24 * 64, 72, 72);
  for (auto _ : state) {
    raqm_t* layout = raqm_create();
    raqm_set_text_utf8(layout, test::kUrduProse.data(), test::kUrduProse.size());
    raqm_set_freetype_face(layout, face);
    raqm_set_par_direction(layout, RAQM_DIRECTION_DEFAULT);
    raqm_set_language(layout, "und", 0, test::kUrduProse.size());
    raqm_layout(layout);
    std::size_t count = 0;
    benchmark::DoNotOptimize(raqm_get_glyphs(layout, &count));
    raqm_destroy(layout);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

void LayoutText(benchmark::State& state, shaping::TrialWidths trial_widths) {
  const shaping::LayoutRequest request = page_request();
  for (auto _ : state) {
    auto result = shaping::lay_out_text(request, trial_widths);
    benchmark::DoNotOptimize(shaping::layout_result_json(*result).size());
  }
}

// The answer the vector PDF asks for: each distinct outline once, in a table.
void LayoutTextOutlineTable(benchmark::State& state) {
  shaping::LayoutRequest request = page_request();
  request.outlines = shaping::OutlineForm::table;
  for (auto _ : state) {
    auto result = shaping::lay_out_text(request);
    benchmark::DoNotOptimize(shaping::layout_result_json(*result).size());
  }
}

// What the host does for one call from the editor's wrapper, once its arguments are read: the
// program's stand-in fonts joined to the request, glyphs answered as columns.
void LayoutTextCommand(benchmark::State& state, shaping::OutlineForm outlines) {
  shaping::LayoutRequest request = page_request();
  request.outlines = outlines;
  request.records = shaping::GlyphRecords::columns;
  for (auto _ : state) benchmark::DoNotOptimize(shaping::answer_layout(request).body.size());
}

// The whole command as the page sends it: font bytes as a JSON array of numbers.
void LayoutTextFromJson(benchmark::State& state) {
  std::string body = R"({"text":)" + nlohmann::json(std::string(test::kUrduProse)).dump() +
                     R"(,"fontSize":24,"frameWidth":600,"align":"justify","fontBytes":[)";
  for (std::size_t i = 0; i < font_bytes().size(); ++i) {
    if (i > 0) body += ',';
    body += std::to_string(font_bytes()[i]);
  }
  body += "]}";
  const framework::InvokeBody invoke_body{true, body};
  const app::ArgumentDeclaration arguments[] = {
      app::arg::text("text"),          app::arg::bytes("fontBytes"),     app::arg::number("fontSize"),
      app::arg::number("frameWidth"),  app::arg::optional_text("align"), app::arg::optional_number("lineHeight"),
      app::arg::optional_number("pad"), app::arg::optional_number("top")};
  for (auto _ : state) {
    auto decoded = framework::decode_arguments("layout_text", arguments, invoke_body);
    if (!decoded.ok()) state.SkipWithError(decoded.error.c_str());
    auto& v = decoded.values;
    auto answer = shaping::layout_text(std::get<std::string>(v[0]), std::get<std::vector<std::uint8_t>>(v[1]),
                                       std::get<float>(v[2]), std::get<float>(v[3]), std::get<std::string>(v[4]),
                                       std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    benchmark::DoNotOptimize(answer.body.size());
  }
}

// The pages of a book as the vector PDF lays them out (one frame a page, 28 px, 714 px wide,
// line height 1.7, no side pad, top -3), the pages one a line in the file VARQEL_BENCH_BOOK
// (scripts/bench-pdf-memory writes it): the host's share of an export, and the bytes it answers.
void BookPages(benchmark::State& state, shaping::OutlineForm outlines) {
  const char* book = std::getenv("VARQEL_BENCH_BOOK");
  if (!book) return state.SkipWithError("VARQEL_BENCH_BOOK names no file of pages");
  std::vector<std::string> pages;
  std::ifstream in(book);
  for (std::string line; std::getline(in, line);) pages.push_back(line);
  std::size_t answered = 0;
  for (auto _ : state) {
    answered = 0;
    for (const std::string& page : pages) {
      shaping::LayoutRequest request{page, font_bytes(), 28, 714, std::string("right"), 1.7f, 0.0f, -3.0f};
      request.outlines = outlines;
      answered += shaping::answer_layout(request).body.size();
    }
  }
  state.counters["answer_bytes"] = static_cast<double>(answered);
  state.counters["pages"] = static_cast<double>(pages.size());
}

BENCHMARK(SingleShapingPass)->Unit(benchmark::kMillisecond);
BENCHMARK(SingleShapingPassFreshFont)->Unit(benchmark::kMillisecond);
BENCHMARK(Libraqm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayoutText, reusing_paragraph_shaping, shaping::TrialWidths::reuse_paragraph_shaping)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayoutText, reshaping_each_candidate, shaping::TrialWidths::reshape_each_candidate)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LayoutTextFromJson)->Unit(benchmark::kMillisecond);
BENCHMARK(LayoutTextOutlineTable)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayoutTextCommand, path_on_each_glyph, shaping::OutlineForm::each_glyph)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayoutTextCommand, outline_table, shaping::OutlineForm::table)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BookPages, path_on_each_glyph, shaping::OutlineForm::each_glyph)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BookPages, outline_table, shaping::OutlineForm::table)->Unit(benchmark::kMillisecond);

}  // namespace
