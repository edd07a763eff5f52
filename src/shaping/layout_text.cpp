#include "shaping/layout_text.h"

#include <cmath>
#include <memory>

#include "fonts/cmap.h"
#include "shaping/line_breaking.h"
#include "shaping/line_shaping.h"
#include "shaping/number_text.h"
#include "shaping/paragraph_shaping.h"
#include "shaping/request_limits.h"

namespace varqel::shaping {
namespace {

constexpr float kDefaultLineFactor = 2.1f;
constexpr float kDefaultPad = 10.0f;
constexpr float kFallbackAscentFactor = 1.2f;

struct Settings {
  std::string align;
  float line_advance;
  float pad;
};

Settings settings_of(const LayoutRequest& request) {
  const float factor = request.line_height && *request.line_height > 0 ? *request.line_height : kDefaultLineFactor;
  const float pad = request.pad && *request.pad >= 0 ? *request.pad : kDefaultPad;
  return {request.align.value_or("right"), factor * request.font_size, pad};
}

float first_baseline(const LayoutRequest& request, const LoadedFont& font, float scale, const Settings& settings) {
  const float ascender = static_cast<float>(font.tables().ascender) * scale;
  const float ascent = ascender > 0 ? ascender : kFallbackAscentFactor * request.font_size;
  if (!request.top) return settings.pad + ascent;
  const float descent = std::fabs(static_cast<float>(font.tables().descender) * scale);
  return *request.top + (settings.line_advance - (ascent + descent)) / 2 + ascent;
}

bool has_tatweel(const LoadedFont& font) {
  const auto glyph = fonts::glyph_for_char(font.tables(), kTatweel);
  return glyph && *glyph != 0;
}

ParagraphLines paragraph_lines(TrialWidths trial_widths, const LoadedFont& font, std::string_view paragraph,
                               float scale) {
  if (trial_widths == TrialWidths::reshape_each_candidate) return reshaping_lines(font, paragraph, scale);
  auto shaping = std::make_shared<const ParagraphShaping>(font, paragraph, scale);
  return {[shaping](std::size_t start, std::size_t end) { return shaping->width(start, end); },
          [shaping](std::size_t start, std::size_t end) { return shaping->line(start, end); },
          [shaping](std::size_t start, std::size_t end) { return shaping->trial_widths(start, end); }};
}

}  // namespace

std::optional<LayoutResult> lay_out_text(const LayoutRequest& request, TrialWidths trial_widths) {
  const auto font = LoadedFont::load(request.font_bytes);
  if (!font) return std::nullopt;
  const float scale = font->scale_for(request.font_size);
  const Settings settings = settings_of(request);
  const LayoutContext context{request.frame_width, settings.pad, settings.align, *font, scale, has_tatweel(*font)};
  const float available = request.frame_width - 2 * settings.pad;

  LayoutResult result;
  float y = first_baseline(request, *font, scale, settings);
  for (std::size_t start = 0;;) {
    std::size_t end = request.text.find('\n', start);
    if (end == std::string_view::npos) end = request.text.size();
    const std::string_view paragraph = request.text.substr(start, end - start);

    const ParagraphLines lines = paragraph_lines(trial_widths, *font, paragraph, scale);
    for (const LineSpan& span : break_paragraph(paragraph, available, lines.width)) {
      auto line = lay_out_line(context, paragraph, span, y, lines);
      if (line) {
        result.lines.push_back(std::move(*line));
        y += settings.line_advance;
      } else if (!span.justify && paragraph.empty()) {
        y += settings.line_advance;
      }
    }

    if (end == request.text.size()) break;
    start = end + 1;
  }
  result.used_height = y - request.font_size + settings.pad;
  return result;
}

std::string layout_result_json(const LayoutResult& result) {
  // Sized up front: the answer runs to megabytes, and growing it step by step copies it
  // over and over into fresh memory.
  constexpr std::size_t kGlyphFields = 160;
  constexpr std::size_t kLineFields = 64;
  std::size_t size = kLineFields;
  for (const LayoutLine& line : result.lines) {
    size += kLineFields;
    for (const LayoutGlyph& glyph : line.glyphs) size += kGlyphFields + glyph.path.size();
  }
  std::string out;
  out.reserve(size);
  out += "{\"lines\":[";
  for (std::size_t l = 0; l < result.lines.size(); ++l) {
    const LayoutLine& line = result.lines[l];
    if (l > 0) out += ',';
    out += "{\"glyphs\":[";
    for (std::size_t g = 0; g < line.glyphs.size(); ++g) {
      const LayoutGlyph& glyph = line.glyphs[g];
      if (g > 0) out += ',';
      out += "{\"glyph_id\":";
      append_json_number(out, glyph.glyph_id);
      append_json_member(out, "cluster", glyph.cluster);
      append_json_member(out, "pen_x", glyph.pen_x);
      append_json_member(out, "pen_y", glyph.pen_y);
      append_json_member(out, "x_offset", glyph.x_offset);
      append_json_member(out, "y_offset", glyph.y_offset);
      // Path text holds only command letters, digits, '.', '-' and spaces: nothing to escape.
      out += ",\"path\":\"";
      out += glyph.path;
      out += "\"}";
    }
    out += "],\"width\":";
    append_json_number(out, line.width);
    append_json_member(out, "baseline_y", line.baseline_y);
    out += '}';
  }
  out += "],\"used_height\":";
  append_json_number(out, result.used_height);
  out += ",\"rtl\":true}";
  return out;
}

framework::InvokeAnswer answer_layout(const LayoutRequest& request) {
  auto result = lay_out_text(request);
  if (!result) return framework::InvokeAnswer::error(std::string(kFontParseError));
  return framework::InvokeAnswer::json(layout_result_json(*result));
}

framework::InvokeAnswer layout_text(const std::string& text, const std::vector<std::uint8_t>& font_bytes,
                                    float font_size, float frame_width, const std::optional<std::string>& align,
                                    std::optional<float> line_height, std::optional<float> pad,
                                    std::optional<float> top) {
  constexpr std::string_view command = "layout_text";
  auto refusal = refuse_number(command, "fontSize", font_size, kMaxFontSize);
  if (!refusal) refusal = refuse_number(command, "frameWidth", frame_width, kMaxLength);
  if (!refusal && line_height) refusal = refuse_number(command, "lineHeight", *line_height, kMaxLineFactor);
  if (!refusal && pad) refusal = refuse_number(command, "pad", *pad, kMaxLength);
  if (!refusal && top) refusal = refuse_number(command, "top", *top, kMaxLength);
  if (!refusal) refusal = refuse_long_text(text, "lay out");
  if (refusal) return framework::InvokeAnswer::error(std::move(*refusal));
  return answer_layout({text, font_bytes, font_size, frame_width, align, line_height, pad, top});
}

}  // namespace varqel::shaping
