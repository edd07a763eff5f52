// The layout_text command: one plain text in one font typeset into lines of positioned
// glyphs with their outlines.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/big_endian.h"
#include "framework/invoke.h"
#include "shaping/line_placement.h"

namespace varqel::shaping {

// How the answer carries glyph outlines: a path on every glyph, each distinct outline once in a
// table that the glyphs refer to, or none at all: the paths of all glyphs, joined, are held in
// the host (text::program_held_texts) and the answer names them.
enum class OutlineForm { each_glyph, table, held };

// How each line's glyphs are written: an array of glyph objects, or one object of arrays,
// one a field, in the objects' key order (half the text of a long answer is key names,
// and the page's copy of an answer costs by its length). The numbers are written alike.
enum class GlyphRecords { objects, columns };

struct LayoutRequest {
  std::string_view text;
  fonts::Bytes font_bytes;
  float font_size = 0;
  float frame_width = 0;
  std::optional<std::string> align;
  std::optional<float> line_height;
  std::optional<float> pad;
  std::optional<float> top;
  // Fonts that draw, in this order, the characters font_bytes has no glyph for.
  std::vector<fonts::Bytes> stand_in_fonts = {};
  OutlineForm outlines = OutlineForm::each_glyph;
  // Where the caller's own lines begin, in characters (Unicode scalar values) of `text`: each
  // paragraph is then broken there and nowhere else. Absent: lines are broken greedily to fit.
  std::optional<std::vector<std::uint32_t>> line_breaks = std::nullopt;
  GlyphRecords records = GlyphRecords::objects;
  // With OutlineForm::table: glyph ids of the request's own font whose outline at this size the
  // caller already holds. Their places in the table carry no text.
  std::vector<std::uint32_t> known_outlines = {};
};

struct LayoutResult {
  std::vector<LayoutLine> lines;
  float used_height = 0;
  std::vector<char32_t> missing;  // visible characters that no font of the request has, once each
  // With OutlineForm::table: each distinct outline once, at the origin; glyphs hold their places.
  // Null where the request said the caller holds the outline.
  std::optional<std::vector<std::shared_ptr<const std::string>>> outline_table;
  // The font the glyphs' outlines come from, and its scale.
  std::shared_ptr<const LoadedFont> font;
  float scale = 0;
};

// How lines, their trial widths and their kashida trials are shaped: read from one shaping
// of each paragraph, or every one shaped anew. Both give the same answer; the second is
// the plain algorithm and serves as the reference.
enum class TrialWidths { reshape_each_candidate, reuse_paragraph_shaping };

// Nothing when the font bytes are not a readable font.
std::optional<LayoutResult> lay_out_text(const LayoutRequest& request,
                                         TrialWidths trial_widths = TrialWidths::reuse_paragraph_shaping);

// The answer's JSON: lines, used_height, rtl (always true), the outline table when the request
// asked for one (null for an outline the caller holds), and the code points of `missing` when there are any. With `held_outlines`, the
// name of the held paths, the glyphs carry no path and the answer names them instead.
std::string layout_result_json(const LayoutResult& result, GlyphRecords records = GlyphRecords::objects,
                               std::optional<std::string_view> held_outlines = {});

// The non-empty outline paths of all glyphs of all lines, in order, joined by single spaces:
// the whole drawing as the path data of one SVG path element.
std::string joined_outline_paths(const LayoutResult& result);

// The JSON answer, or the font error sentence, or the refusal of a known outline that is not a
// glyph of the font. A request without stand-in fonts gets the
// program's own (shipped_stand_in_fonts).
framework::InvokeAnswer answer_layout(const LayoutRequest& request);

// The layout_text command, given its decoded arguments.
framework::InvokeAnswer layout_text(const std::string& text, const std::vector<std::uint8_t>& font_bytes,
                                    float font_size, float frame_width, const std::optional<std::string>& align,
                                    std::optional<float> line_height, std::optional<float> pad,
                                    std::optional<float> top, const std::optional<std::string>& outlines,
                                    const std::optional<std::vector<std::uint32_t>>& line_breaks = std::nullopt,
                                    const std::optional<std::string>& glyphs = std::nullopt,
                                    const std::optional<std::vector<std::uint32_t>>& known_outlines = std::nullopt);

// The values of `outlines` that ask for the outline table and for held outlines.
inline constexpr std::string_view kOutlineTableName = "table";
inline constexpr std::string_view kHeldOutlinesName = "held";
// The value of `glyphs` that asks for GlyphRecords::columns.
inline constexpr std::string_view kGlyphColumnsName = "columns";

}  // namespace varqel::shaping
