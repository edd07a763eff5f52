#include "shaping/layout_text.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstring>
#include <memory>

#include "fonts/cmap.h"
#include "shaping/font_cache.h"
#include "shaping/line_breaking.h"
#include "shaping/line_shaping.h"
#include "shaping/number_text.h"
#include "shaping/paragraph_shaping.h"
#include "shaping/request_limits.h"
#include "shaping/shipped_stand_in_fonts.h"
#include "text/held_texts.h"
#include "text/utf8.h"

namespace varqel::shaping {
namespace {

// Taken when the request has no line height or one not above 0; it multiplies the font size, so a
// 20 px font advances 42 px a line.
constexpr float kDefaultLineFactor = 2.1f;
// Taken when the pad is absent or negative; a pad of 0 is kept as given.
constexpr float kDefaultPad = 10.0f;
// Multiplies the font size to stand for the ascent when the font's own ascender is not positive.
constexpr float kFallbackAscentFactor = 1.2f;
// A glyph's path is rarely longer: room set aside for the paths of an answer.
constexpr std::size_t kPathRoom = 640;

// The request's optional values with their defaults filled in. line_advance is already in pixels,
// not a factor.
struct Settings {
  std::string align;
  float line_advance;
  float pad;
};

Settings settings_of(const LayoutRequest& request) {
  // A NaN fails the comparison here and in the next line, so it too gives way to the default.
  const float factor = request.line_height && *request.line_height > 0 ? *request.line_height : kDefaultLineFactor;
  const float pad = request.pad && *request.pad >= 0 ? *request.pad : kDefaultPad;
  return {request.align.value_or("right"), factor * request.font_size, pad};
}

// The baseline of the first line. Without a top it lies one ascent below the pad. With a top, the
// first line is a box line_advance high starting there, and what ascent and descent leave over is
// split equally above and below: top 100, advance 42, ascent 20 and descent 10 give 100 + 6 + 20 =
// 126.
float first_baseline(const LayoutRequest& request, const LoadedFont& font, float scale, const Settings& settings) {
  const float ascender = static_cast<float>(font.tables().ascender) * scale;
  const float ascent = ascender > 0 ? ascender : kFallbackAscentFactor * request.font_size;
  if (!request.top) return settings.pad + ascent;
  // The absolute value makes the result the same whether the font stores its descender as negative
  // or positive.
  const float descent = std::fabs(static_cast<float>(font.tables().descender) * scale);
  // The halved difference is negative when the font is taller than the line advance, which moves
  // the baseline up instead of down.
  return *request.top + (settings.line_advance - (ascent + descent)) / 2 + ascent;
}

// Glyph 0 is the font's missing-glyph shape, so a character mapped to it counts as absent.
bool has_tatweel(const LoadedFont& font) {
  const auto glyph = fonts::glyph_for_char(font.tables(), kTatweel);
  return glyph && *glyph != 0;
}

// Gives the three ways a paragraph's lines are asked for: width, shaped line and kashida trials.
// Either each candidate is shaped anew, or one ParagraphShaping answers all three.
ParagraphLines paragraph_lines(TrialWidths trial_widths, const LoadedFont& font, std::string_view paragraph,
                               float scale, const std::shared_ptr<ParagraphShaping::WordShapings>& words) {
  if (trial_widths == TrialWidths::reshape_each_candidate) return reshaping_lines(font, paragraph, scale);
  // The closures share ownership of the shaping, so it lives as long as any one of them, beyond
  // the end of this function.
  auto shaping = std::make_shared<const ParagraphShaping>(font, paragraph, scale, words);
  return {[shaping](std::size_t start, std::size_t end) { return shaping->width(start, end); },
          [shaping](std::size_t start, std::size_t end) { return shaping->line(start, end); },
          [shaping](std::size_t start, std::size_t end) { return shaping->kashida_trials(start, end); }};
}

// Characters that draw nothing, so no font needs a glyph for them.
bool draws_nothing(char32_t c) {
  switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_CONTROL:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
    case HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR:
    case HB_UNICODE_GENERAL_CATEGORY_LINE_SEPARATOR:
    case HB_UNICODE_GENERAL_CATEGORY_PARAGRAPH_SEPARATOR:
      return true;
    default:
      return false;
  }
}

// Visible characters the font has no glyph for, once each. A text repeats a few dozen
// letters thousands of times: those of the first blocks (Latin to Arabic) are looked up once.
std::vector<char32_t> lacking_characters(const LoadedFont& font, std::string_view text) {
  std::vector<char32_t> lacking;
  // One bit for each character below U+0800. From there on the font is asked at each occurrence,
  // and the search through `lacking` is what keeps repeats out.
  std::bitset<0x800> looked_up;
  for (std::size_t at = 0; at < text.size();) {
    const text::DecodedChar decoded = text::decode_utf8_at(text, at);
    at += decoded.length;
    if (decoded.value < looked_up.size()) {
      if (looked_up[decoded.value]) continue;
      // Set before the font is asked, so characters the font does have are skipped the next time
      // as well.
      looked_up[decoded.value] = true;
    }
    if (!draws_nothing(decoded.value) && !font.has_glyph(decoded.value) &&
        std::find(lacking.begin(), lacking.end(), decoded.value) == lacking.end())
      lacking.push_back(decoded.value);
  }
  return lacking;
}

// Adds nothing for a glyph that is not drawn; joined_outline_paths relies on this to tell whether
// a separator is needed. y_offset is subtracted because frame y grows downwards: pen_y 100 with an
// offset of 5 puts the origin at 95.
void append_placed_glyph_path(std::string& out, const LayoutResult& result, const LayoutGlyph& glyph) {
  if (glyph.drawn)
    append_glyph_path(out, result.font->font_at(glyph.font), glyph.glyph_id,
                      {glyph.pen_x, glyph.pen_y - glyph.y_offset, result.font->outline_scale(glyph.font, result.scale)});
}

// Path text holds only command letters, digits, '.', '-' and spaces: nothing to escape.
void append_glyph_path_text(std::string& out, const LayoutResult& result, const LayoutGlyph& glyph) {
  // The quotes are written even around nothing, so a glyph that is not drawn still gives a valid
  // empty JSON string.
  out += '"';
  append_placed_glyph_path(out, result, glyph);
  out += '"';
}

// The byte offsets in `text` of the given character offsets, ascending; offsets past the end are left out.
std::vector<std::size_t> byte_offsets_of(std::string_view text, std::vector<std::uint32_t> characters) {
  // Ascending order lets a single walk over the text serve every offset. With "aبc", where the
  // middle letter takes two bytes, the offsets 2, 1, 2 become 1, 2, 2 and then the bytes 1 and 3.
  std::ranges::sort(characters);
  std::vector<std::size_t> bytes;
  bytes.reserve(characters.size());
  std::size_t at = 0;
  std::uint32_t character = 0;
  for (const std::uint32_t wanted : characters) {
    for (; character < wanted && at < text.size(); ++character) at += text::decode_utf8_at(text, at).length;
    // The text ran out before the wanted character, and the offsets still to come are no smaller.
    // An offset equal to the character count does not stop here: it gives text.size().
    if (character < wanted) break;
    // Repeated offsets land on the same byte and are kept once.
    if (bytes.empty() || bytes.back() != at) bytes.push_back(at);
  }
  return bytes;
}

// The lines of the paragraph text[start, start + paragraph.size()): where the caller broke it
// when it gave its breaks, else as many words as fit in `available`.
std::vector<LineSpan> paragraph_spans(const std::optional<std::vector<std::size_t>>& break_bytes, std::size_t start,
                                      std::string_view paragraph, float available, const ParagraphLines& lines) {
  if (!break_bytes) return break_paragraph(paragraph, available, lines.width);
  const auto first = std::ranges::upper_bound(*break_bytes, start);
  const auto last = std::ranges::lower_bound(*break_bytes, start + paragraph.size());
  std::vector<std::size_t> starts;
  // Breaks are counted from the start of the whole text, lines from the start of their paragraph:
  // a break at byte 15 in a paragraph starting at 10 becomes 5.
  for (auto it = first; it != last; ++it) starts.push_back(*it - start);
  return lines_at_starts(paragraph, starts);
}

}  // namespace

// Returns nothing when the request's font cannot be loaded. Baselines run on across paragraphs, so
// the position of each line depends on all the lines before it.
std::optional<LayoutResult> lay_out_text(const LayoutRequest& request, TrialWidths trial_widths) {
  // The stand-ins join only for a text that needs them; then the characters that none of
  // the fonts has are listed.
  auto font = cached_font(request.font_bytes);
  if (!font) return std::nullopt;
  LayoutResult result;
  result.missing = lacking_characters(*font, request.text);
  if (!result.missing.empty()) {
    font = cached_font(request.font_bytes, request.stand_in_fonts);
    std::erase_if(result.missing, [&font](char32_t c) { return font->font_for(c).has_value(); });
  }
  const float scale = font->scale_for(request.font_size);
  const Settings settings = settings_of(request);
  // One flag for each glyph of the font. Ids beyond the last glyph are passed over here;
  // answer_layout is where they become an error.
  std::vector<bool> held(font->tables().glyph_count);
  for (const std::uint32_t id : request.known_outlines)
    if (id < held.size()) held[id] = true;
  OutlineTable outline_table(std::move(held));
  // The table is handed on only when the request wants one; otherwise the context holds null and
  // the result's table stays unset.
  const LayoutContext context{request.frame_width, settings.pad,       settings.align,
                              *font,               scale,              has_tatweel(*font),
                              request.outlines == OutlineForm::table ? &outline_table : nullptr};
  // The pad is taken off both sides: a 400 px frame with a pad of 10 leaves 380.
  const float available = request.frame_width - 2 * settings.pad;

  std::optional<std::vector<std::size_t>> break_bytes;
  // Converted once for the whole text, as the caller's offsets count characters from its start;
  // paragraph_spans then picks out those of each paragraph.
  if (request.line_breaks) break_bytes = byte_offsets_of(request.text, *request.line_breaks);

  float y = first_baseline(request, *font, scale, settings);
  const auto words = ParagraphShaping::make_word_shapings();
  // The end is tested at the bottom, so an empty text still makes one pass, and "a\n" gives two
  // paragraphs, "a" and an empty one.
  for (std::size_t start = 0;;) {
    std::size_t end = request.text.find('\n', start);
    if (end == std::string_view::npos) end = request.text.size();
    const std::string_view paragraph = request.text.substr(start, end - start);

    const ParagraphLines lines = paragraph_lines(trial_widths, *font, paragraph, scale, words);
    for (const LineSpan& span : paragraph_spans(break_bytes, start, paragraph, available, lines)) {
      auto line = lay_out_line(context, paragraph, span, y, lines);
      if (line) {
        result.lines.push_back(std::move(*line));
        y += settings.line_advance;
      } else if (!span.justify && paragraph.empty()) {
        // An empty paragraph yields no line to store but still takes a line's height, so blank
        // lines in the text stay visible as gaps. Any other span without a line leaves y where it
        // is.
        y += settings.line_advance;
      }
    }

    if (end == request.text.size()) break;
    start = end + 1;
  }
  // y now stands one advance below the last baseline used. With font size 20, ascent 20, pad 10,
  // advance 42 and no top, one line leaves y at 10 + 20 + 42 = 72, and the height is 72 - 20 + 10
  // = 62.
  result.used_height = y - request.font_size + settings.pad;
  // Taking the texts empties the table, so it has to wait until the last line has been laid out
  // with it.
  if (context.outline_table) result.outline_table = std::move(outline_table).take_texts();
  result.font = std::move(font);
  result.scale = scale;
  return result;
}

// Joins the paths of all glyphs, line after line, into one path text with single spaces between
// them.
std::string joined_outline_paths(const LayoutResult& result) {
  std::size_t glyphs = 0;
  for (const LayoutLine& line : result.lines) glyphs += line.glyphs.size();
  std::string out;
  out.reserve(glyphs * kPathRoom);
  for (const LayoutLine& line : result.lines)
    for (const LayoutGlyph& glyph : line.glyphs) {
      const std::size_t before = out.size();
      // The space goes in before it is known whether the glyph draws anything, so paths can be
      // written straight into `out`; the cut back to `before` withdraws it.
      if (before > 0) out += ' ';
      const std::size_t start = out.size();
      append_placed_glyph_path(out, result, glyph);
      if (out.size() == start) out.resize(before);  // a glyph that draws nothing adds no space
    }
  return out;
}

namespace {

// One line's glyphs as objects: [{"glyph_id":…,"cluster":…,…},…]. The numbers of a glyph
// are put together in memory of its own and added to the answer in one go, a dozen short
// texts being dearer to add one by one than to write.
void append_glyph_objects(std::string& out, const LayoutResult& result, const LayoutLine& line, bool paths_on_glyphs) {
  constexpr std::string_view kStart = ",{\"glyph_id\":";
  // Must cover everything written into `buffer`: the start, the glyph id and up to six members,
  // none with a key longer than "x_offset". A longer key or further members need this raised.
  constexpr std::size_t kRoom = kStart.size() + kJsonNumberRoom + kJsonMemberRoom<sizeof "x_offset"> * 7;
  out += '[';
  for (std::size_t g = 0; g < line.glyphs.size(); ++g) {
    const LayoutGlyph& glyph = line.glyphs[g];
    char buffer[kRoom];
    std::memcpy(buffer, kStart.data(), kStart.size());
    char* at = write_json_value(buffer + kStart.size(), glyph.glyph_id);
    at = write_json_member(at, "cluster", glyph.cluster);
    at = write_json_member(at, "pen_x", glyph.pen_x);
    at = write_json_member(at, "pen_y", glyph.pen_y);
    at = write_json_member(at, "x_offset", glyph.x_offset);
    at = write_json_member(at, "y_offset", glyph.y_offset);
    // A glyph without an outline (-1) lacks the key, and so do glyphs that carry their own path.
    if (!paths_on_glyphs && glyph.outline >= 0)
      at = write_json_member(at, "outline", static_cast<std::uint32_t>(glyph.outline));
    // Skipping one byte drops the comma that kStart begins with, so the first object starts at its
    // brace.
    const std::size_t first = g == 0 ? 1 : 0;  // no comma before the first
    out.append(buffer + first, static_cast<std::size_t>(at - buffer) - first);
    // A path has no fixed longest length, so it goes straight to the answer and not through
    // `buffer`.
    if (paths_on_glyphs) {
      out += ",\"path\":";
      append_glyph_path_text(out, result, glyph);
    }
    if (glyph.font != 0) append_json_member(out, "font", static_cast<std::uint32_t>(glyph.font));
    out += '}';
  }
  out += ']';
}

// The same as one object of arrays. A glyph without an outline in the table, or drawn by the
// frame's own font, has null in the "outline" or "font" array where its object lacks the key.
void append_glyph_columns(std::string& out, const LayoutResult& result, const LayoutLine& line, bool paths_on_glyphs) {
  // Writes one array with a value for each glyph, so the same index means the same glyph in every
  // column. The name "glyph_id" opens the object and others start with a comma, so that column has
  // to come first: {"glyph_id":[5,7],"cluster":[0,1] and so on.
  const auto column = [&](std::string_view name, auto&& write) {
    out += name == "glyph_id" ? "{\"" : ",\"";
    out += name;
    out += "\":[";
    for (std::size_t g = 0; g < line.glyphs.size(); ++g) {
      if (g > 0) out += ',';
      write(line.glyphs[g]);
    }
    out += ']';
  };
  column("glyph_id", [&](const LayoutGlyph& glyph) { append_json_number(out, glyph.glyph_id); });
  column("cluster", [&](const LayoutGlyph& glyph) { append_json_number(out, glyph.cluster); });
  column("pen_x", [&](const LayoutGlyph& glyph) { append_json_number(out, glyph.pen_x); });
  column("pen_y", [&](const LayoutGlyph& glyph) { append_json_number(out, glyph.pen_y); });
  column("x_offset", [&](const LayoutGlyph& glyph) { append_json_number(out, glyph.x_offset); });
  column("y_offset", [&](const LayoutGlyph& glyph) { append_json_number(out, glyph.y_offset); });
  if (paths_on_glyphs) {
    column("path", [&](const LayoutGlyph& glyph) { append_glyph_path_text(out, result, glyph); });
  } else if (result.outline_table) {
    column("outline", [&](const LayoutGlyph& glyph) {
      if (glyph.outline >= 0) append_json_number(out, static_cast<std::uint32_t>(glyph.outline));
      else out += "null";
    });
  }
  // The column is left out for a line drawn wholly by font 0, the usual key-free case of the
  // object form.
  if (std::ranges::any_of(line.glyphs, [](const LayoutGlyph& glyph) { return glyph.font != 0; })) {
    column("font", [&](const LayoutGlyph& glyph) {
      if (glyph.font != 0) append_json_number(out, static_cast<std::uint32_t>(glyph.font));
      else out += "null";
    });
  }
  out += '}';
}

}  // namespace

// Writes the answer in one of three shapes: with an outline table, glyphs refer to places in
// "outlines"; with a held name, the answer carries that name; with neither, each glyph has its own
// path.
std::string layout_result_json(const LayoutResult& result, GlyphRecords records,
                               std::optional<std::string_view> held_outlines) {
  // Sized up front: the answer runs to megabytes, and growing it step by step copies it
  // over and over into fresh memory.
  constexpr std::size_t kGlyphFields = 160;
  constexpr std::size_t kLineFields = 64;
  std::size_t size = kLineFields;
  // Each entry counts its text, or the 4 letters of null, plus 3 for two quotes and a comma. The
  // total is only an estimate: the string still grows if it proves too small.
  if (result.outline_table)
    for (const auto& path : *result.outline_table) size += (path ? path->size() : 4) + 3;
  const bool paths_on_glyphs = !result.outline_table && !held_outlines;
  for (const LayoutLine& line : result.lines)
    size += kLineFields + line.glyphs.size() * (kGlyphFields + (paths_on_glyphs ? kPathRoom : 0));
  std::string out;
  out.reserve(size);
  out += "{\"lines\":[";
  for (std::size_t l = 0; l < result.lines.size(); ++l) {
    const LayoutLine& line = result.lines[l];
    if (l > 0) out += ',';
    out += "{\"glyphs\":";
    if (records == GlyphRecords::columns) append_glyph_columns(out, result, line, paths_on_glyphs);
    else append_glyph_objects(out, result, line, paths_on_glyphs);
    out += ",\"width\":";
    append_json_number(out, line.width);
    append_json_member(out, "baseline_y", line.baseline_y);
    out += '}';
  }
  out += "],\"used_height\":";
  append_json_number(out, result.used_height);
  out += ",\"rtl\":true";
  if (held_outlines) {
    // A name of the host's own making: letters, digits and '-'.
    out += ",\"held_outlines\":\"";
    out += *held_outlines;
    out += '"';
  }
  if (result.outline_table) {
    out += ",\"outlines\":[";
    for (std::size_t i = 0; i < result.outline_table->size(); ++i) {
      if (i > 0) out += ',';
      const auto& path = (*result.outline_table)[i];
      // The null keeps the entry's place, so the indexes written on the glyphs still point at the
      // right outlines.
      if (!path) {
        out += "null";
        continue;
      }
      out += '"';
      out += *path;
      out += '"';
    }
    out += ']';
  }
  // The key appears only when something is missing. Characters are written as decimal code points,
  // so U+0640 would be 1600.
  if (!result.missing.empty()) {
    out += ",\"missing\":[";
    for (std::size_t i = 0; i < result.missing.size(); ++i) {
      if (i > 0) out += ',';
      append_json_number(out, static_cast<std::uint32_t>(result.missing[i]));
    }
    out += ']';
  }
  out += '}';
  return out;
}

// Lays the request out and chooses the form of the answer. Failures come back as error answers: a
// font that does not parse, a known outline id outside the font, or no room to hold the paths.
framework::InvokeAnswer answer_layout(const LayoutRequest& request) {
  LayoutRequest with_stand_ins = request;
  // The shipped fonts step in only when the caller named none of its own. They go into a copy, as
  // the request is const.
  if (with_stand_ins.stand_in_fonts.empty()) with_stand_ins.stand_in_fonts = shipped_stand_in_fonts();
  auto result = lay_out_text(with_stand_ins);
  if (!result) return framework::InvokeAnswer::error(std::string(kFontParseError));
  const std::uint32_t glyph_count = result->font->tables().glyph_count;
  // Checked after the layout because the glyph count comes from the loaded font. Ids run from 0,
  // so one equal to the count is already outside.
  if (const auto outside = std::ranges::find_if(request.known_outlines, [&](auto id) { return id >= glyph_count; });
      outside != request.known_outlines.end())
    return framework::InvokeAnswer::error("invalid args `knownOutlines` for command `layout_text`: glyph " +
                                          std::to_string(*outside) + " is not in the font, which has " +
                                          std::to_string(glyph_count) + " glyphs");
  if (request.outlines == OutlineForm::held) {
    // All paths are stored as one text under a name, and the answer carries the name in place of
    // the paths. Without a name there would be nothing to refer to, so the call fails.
    const auto name = text::program_held_texts().hold(joined_outline_paths(*result));
    if (!name) return framework::InvokeAnswer::error(std::string(text::no_room_to_hold));
    return framework::InvokeAnswer::json(layout_result_json(*result, request.records, *name));
  }
  return framework::InvokeAnswer::json(layout_result_json(*result, request.records));
}

// Checks the arguments, then builds the request and answers it. Each check runs only while none
// has refused, so the caller hears of the first problem alone. Optional values are checked only
// when given.
framework::InvokeAnswer layout_text(const std::string& text, const std::vector<std::uint8_t>& font_bytes,
                                    float font_size, float frame_width, const std::optional<std::string>& align,
                                    std::optional<float> line_height, std::optional<float> pad,
                                    std::optional<float> top, const std::optional<std::string>& outlines,
                                    const std::optional<std::vector<std::uint32_t>>& line_breaks,
                                    const std::optional<std::string>& glyphs,
                                    const std::optional<std::vector<std::uint32_t>>& known_outlines) {
  constexpr std::string_view command = "layout_text";
  auto refusal = refuse_number(command, "fontSize", font_size, kMaxFontSize);
  if (!refusal) refusal = refuse_number(command, "frameWidth", frame_width, kMaxLength);
  if (!refusal && line_height) refusal = refuse_number(command, "lineHeight", *line_height, kMaxLineFactor);
  if (!refusal && pad) refusal = refuse_number(command, "pad", *pad, kMaxLength);
  if (!refusal && top) refusal = refuse_number(command, "top", *top, kMaxLength);
  if (!refusal) refusal = refuse_long_text(text, "lay out");
  if (!refusal && outlines && *outlines != kOutlineTableName && *outlines != kHeldOutlinesName)
    refusal = "invalid args `outlines` for command `layout_text`: expected \"" + std::string(kOutlineTableName) +
              "\", \"" + std::string(kHeldOutlinesName) + "\" or nothing";
  if (!refusal && glyphs && *glyphs != kGlyphColumnsName)
    refusal = "invalid args `glyphs` for command `layout_text`: expected \"" + std::string(kGlyphColumnsName) +
              "\" or nothing";
  // An absent `outlines` also compares unequal to the table's name, so known outlines without it
  // are refused too.
  if (!refusal && known_outlines && outlines != kOutlineTableName)
    refusal = "invalid args `knownOutlines` for command `layout_text`: known outlines go only with `outlines` \"" +
              std::string(kOutlineTableName) + "\"";
  if (refusal) return framework::InvokeAnswer::error(std::move(*refusal));
  // Filled by position: these eight values must stay in the order of the first members of
  // LayoutRequest. The rest are set by name below.
  LayoutRequest request{text, font_bytes, font_size, frame_width, align, line_height, pad, top};
  // Other names were refused above, so whatever is not the held form can only be the table.
  if (outlines) request.outlines = *outlines == kHeldOutlinesName ? OutlineForm::held : OutlineForm::table;
  request.line_breaks = line_breaks;
  if (glyphs) request.records = GlyphRecords::columns;
  if (known_outlines) request.known_outlines = *known_outlines;
  return answer_layout(request);
}

}  // namespace varqel::shaping
