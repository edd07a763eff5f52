#include "shaping/shaper.h"

#include <algorithm>
#include <memory>

#include "shaping/shaping_work.h"
#include "text/utf8.h"

namespace varqel::shaping {
namespace {

struct BufferRelease {
  void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};

// Shaping runs thousands of times a layout: each thread keeps its two buffers (a run and a
// piece of it in a stand-in font) and reuses their memory, reset to a fresh buffer's state.
enum class BufferUse { run, piece };

hb_buffer_t* reused_buffer(BufferUse use) {
  thread_local std::unique_ptr<hb_buffer_t, BufferRelease> buffers[] = {
      std::unique_ptr<hb_buffer_t, BufferRelease>(hb_buffer_create()),
      std::unique_ptr<hb_buffer_t, BufferRelease>(hb_buffer_create())};
  hb_buffer_t* buffer = buffers[static_cast<int>(use)].get();
  hb_buffer_reset(buffer);
  return buffer;
}

// "Undetermined": the script's default language system, whatever the locale says.
hb_language_t fixed_language() {
  static const hb_language_t language = hb_language_from_string("und", -1);
  return language;
}

hb_buffer_t* prepared_buffer(BufferUse use, std::string_view text, std::size_t start, std::size_t end,
                             std::optional<hb_direction_t> direction, std::optional<hb_script_t> script) {
  hb_buffer_t* buffer = reused_buffer(use);
  shaping_work().bytes_shaped += end - start;
  hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(start),
                     static_cast<int>(end - start));
  hb_buffer_set_language(buffer, fixed_language());
  if (direction) hb_buffer_set_direction(buffer, *direction);
  if (script) hb_buffer_set_script(buffer, *script);
  hb_buffer_guess_segment_properties(buffer);
  return buffer;
}

void append_glyphs(hb_font_t* font, hb_buffer_t* buffer, std::uint8_t font_index, std::vector<ShapedGlyph>& out) {
  hb_shape(font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  out.reserve(out.size() + count);
  for (unsigned i = 0; i < count; ++i) {
    const auto& info = infos[i];
    const auto& position = positions[i];
    out.push_back({info.codepoint, info.cluster, position.x_advance, position.y_advance, position.x_offset,
                   position.y_offset, (hb_glyph_info_get_glyph_flags(&info) & HB_GLYPH_FLAG_UNSAFE_TO_BREAK) != 0,
                   font_index});
  }
}

// Marks, joiners and other invisible format characters belong with the letter before them.
bool follows_previous_font(char32_t c) {
  switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
      return true;
    default:
      return false;
  }
}

struct FontPiece {
  std::size_t start, end;
  std::uint8_t font;
};

// text[start, end) cut where the font that draws it changes; one piece in font 0 when the
// font itself has every glyph. A character no font has stays with the font itself.
std::vector<FontPiece> font_pieces(const LoadedFont& font, std::string_view text, std::size_t start, std::size_t end) {
  std::vector<FontPiece> pieces;
  for (std::size_t at = start; at < end;) {
    const text::DecodedChar decoded = text::decode_utf8_at(text, at);
    std::uint8_t index = 0;
    if (!pieces.empty() && follows_previous_font(decoded.value)) index = pieces.back().font;
    else if (font.has_stand_ins()) index = font.font_for(decoded.value).value_or(0);
    if (pieces.empty() || pieces.back().font != index) pieces.push_back({at, at, index});
    at += decoded.length;
    pieces.back().end = at;
  }
  return pieces;
}

}  // namespace

ShapedRun shape_run(const LoadedFont& font, std::string_view text, const RunRequest& run) {
  hb_buffer_t* whole = prepared_buffer(BufferUse::run, text, run.start, run.end, run.direction, run.script);
  ShapedRun shaped{hb_buffer_get_direction(whole), {}};
  const std::vector<FontPiece> pieces =
      font.has_stand_ins() ? font_pieces(font, text, run.start, run.end) : std::vector<FontPiece>{};
  if (pieces.size() <= 1 && (pieces.empty() || pieces.front().font == 0)) {
    append_glyphs(font.hb(), whole, 0, shaped.glyphs);
    return shaped;
  }
  // Each piece in its own font, with the run's direction and script; the text around a piece
  // stays its context, so letters still join across a change of font.
  const hb_script_t script = hb_buffer_get_script(whole);
  const auto shape_piece = [&](const FontPiece& piece) {
    hb_buffer_t* buffer = prepared_buffer(BufferUse::piece, text, piece.start, piece.end, shaped.direction, script);
    append_glyphs(font.font_at(piece.font).hb(), buffer, piece.font, shaped.glyphs);
  };
  if (HB_DIRECTION_IS_BACKWARD(shaped.direction)) std::for_each(pieces.rbegin(), pieces.rend(), shape_piece);
  else std::for_each(pieces.begin(), pieces.end(), shape_piece);
  return shaped;
}

}  // namespace varqel::shaping
