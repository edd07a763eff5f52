#include "shaping/glyph_outline.h"

#include <cstring>
#include <vector>

#include "shaping/number_text.h"

namespace varqel::shaping {
namespace {

GlyphOutline& recording(void* data) { return *static_cast<GlyphOutline*>(data); }

void add_points(GlyphOutline& outline, char command, std::initializer_list<float> coordinates) {
  outline.commands += command;
  outline.coordinates.insert(outline.coordinates.end(), coordinates);
}

void move_to(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float x, float y, void*) {
  add_points(recording(data), 'M', {x, y});
}

void line_to(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float x, float y, void*) {
  add_points(recording(data), 'L', {x, y});
}

void quadratic_to(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float cx, float cy, float x, float y, void*) {
  add_points(recording(data), 'Q', {cx, cy, x, y});
}

void cubic_to(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float c1x, float c1y, float c2x, float c2y, float x,
              float y, void*) {
  add_points(recording(data), 'C', {c1x, c1y, c2x, c2y, x, y});
}

void close_path(hb_draw_funcs_t*, void* data, hb_draw_state_t*, void*) { recording(data).commands += 'Z'; }

// Made once and frozen: immutable draw functions may be shared by every thread.
hb_draw_funcs_t* path_funcs() {
  static hb_draw_funcs_t* const funcs = [] {
    hb_draw_funcs_t* made = hb_draw_funcs_create();
    hb_draw_funcs_set_move_to_func(made, move_to, nullptr, nullptr);
    hb_draw_funcs_set_line_to_func(made, line_to, nullptr, nullptr);
    hb_draw_funcs_set_quadratic_to_func(made, quadratic_to, nullptr, nullptr);
    hb_draw_funcs_set_cubic_to_func(made, cubic_to, nullptr, nullptr);
    hb_draw_funcs_set_close_path_func(made, close_path, nullptr, nullptr);
    hb_draw_funcs_make_immutable(made);
    return made;
  }();
  return funcs;
}

int points_of(char command) {
  switch (command) {
    case 'M':
    case 'L': return 1;
    case 'Q': return 2;
    case 'C': return 3;
    default: return 0;
  }
}

}  // namespace

GlyphOutline draw_outline(hb_font_t* font, std::uint32_t glyph_id) {
  GlyphOutline outline;
  hb_font_get_glyph_shape(font, glyph_id, path_funcs(), &outline);
  return outline;
}

namespace {

// Four coordinates at a time, in the vector registers every x86-64 and ARM64 processor has:
// the same IEEE sums, products and roundings as one at a time, so the same numbers.
using Floats = float __attribute__((vector_size(16)));
using Doubles = double __attribute__((vector_size(16)));
using Words = std::uint64_t __attribute__((vector_size(16)));
using FloatBits = std::uint32_t __attribute__((vector_size(16)));

// short_hundredths of the placed coordinates whose magnitudes are First and First + 1 of four.
template <int First>
void two_short_hundredths(Floats magnitudes, std::uint32_t* out) {
  const Doubles hundredths =
      __builtin_convertvector(__builtin_shufflevector(magnitudes, magnitudes, First, First + 1), Doubles) * 100.0;
  const Words is_short = reinterpret_cast<Words>(hundredths < kShortHundredths);
  const Words rounded = reinterpret_cast<Words>(hundredths + kTwoToThe52) & 0xFFFFFFFFu;
  const Words chosen = (rounded & is_short) | (~is_short & kLongHundredths);
  out[0] = static_cast<std::uint32_t>(chosen[0]);
  out[1] = static_cast<std::uint32_t>(chosen[1]);
}

// Each coordinate of the outline placed (x: origin_x + x × scale, y: origin_y − y × scale),
// and its short_hundredths: a glyph's path is some hundred numbers, and working them out
// apart from writing them lets four go at once.
void place_coordinates(const GlyphOutline& outline, const OutlinePlacement& placement, float* values,
                       std::uint32_t* hundredths) {
  const std::size_t count = outline.coordinates.size();
  const float* coordinates = outline.coordinates.data();
  // origin_y − y × scale is origin_y + y × (−scale), to the bit.
  const Floats origin{placement.origin_x, placement.origin_y, placement.origin_x, placement.origin_y};
  const Floats scale{placement.scale, -placement.scale, placement.scale, -placement.scale};
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    Floats points;
    std::memcpy(&points, coordinates + i, sizeof points);
    const Floats placed = origin + points * scale;
    std::memcpy(values + i, &placed, sizeof placed);
    const Floats magnitudes = reinterpret_cast<Floats>(reinterpret_cast<FloatBits>(placed) & 0x7FFFFFFFu);
    two_short_hundredths<0>(magnitudes, hundredths + i);
    two_short_hundredths<2>(magnitudes, hundredths + i + 2);
  }
  for (; i < count; ++i) {
    values[i] = i % 2 == 0 ? placement.origin_x + coordinates[i] * placement.scale
                           : placement.origin_y - coordinates[i] * placement.scale;
    hundredths[i] = short_hundredths(values[i]);
  }
}

}  // namespace

void append_glyph_path(std::string& out, const LoadedFont& font, std::uint32_t glyph_id,
                       const OutlinePlacement& placement) {
  const GlyphOutline& outline = font.outline(glyph_id);
  // Written into buffers kept by the thread, with room for the longest text, and copied out
  // once: a page has thousands of glyphs of dozens of numbers each.
  thread_local std::vector<char> buffer;
  thread_local std::vector<float> values;
  thread_local std::vector<std::uint32_t> hundredths;
  const std::size_t count = outline.coordinates.size();
  const std::size_t room = outline.commands.size() + count * (kTwoDecimalsRoom + 1);
  if (buffer.size() < room) buffer.resize(room);
  if (values.size() < count) {
    values.resize(count);
    hundredths.resize(count);
  }
  // Plain pointers: the text's bytes may alias anything, and the vectors would be read
  // again after every byte written.
  const float* value = values.data();
  const std::uint32_t* hundredth = hundredths.data();
  place_coordinates(outline, placement, values.data(), hundredths.data());
  char* out_at = buffer.data();
  for (const char command : outline.commands) {
    *out_at++ = command;
    for (int point = points_of(command); point > 0; --point) {
      out_at = write_hundredths(out_at, value[0], hundredth[0]);
      *out_at++ = ' ';
      out_at = write_hundredths(out_at, value[1], hundredth[1]);
      value += 2;
      hundredth += 2;
      if (point > 1) *out_at++ = ' ';
    }
  }
  out.append(buffer.data(), static_cast<std::size_t>(out_at - buffer.data()));
}

std::string glyph_path(const LoadedFont& font, std::uint32_t glyph_id, const OutlinePlacement& placement) {
  std::string path;
  append_glyph_path(path, font, glyph_id, placement);
  return path;
}

std::int32_t OutlineTable::index_of(const LoadedFont& font, std::uint8_t font_index, std::uint32_t glyph_id,
                                    float scale) {
  if (places_.size() <= font_index) places_.resize(font_index + 1);
  std::vector<std::int32_t>& places = places_[font_index];
  if (places.size() <= glyph_id) places.resize(glyph_id + 1, kNotMet);
  std::int32_t& place = places[glyph_id];
  if (place != kNotMet) return place;
  place = -1;
  auto path = font.font_at(font_index).path_at_origin(glyph_id, font.outline_scale(font_index, scale));
  if (path->empty()) return -1;
  place = static_cast<std::int32_t>(texts_.size());
  const bool held = font_index == 0 && glyph_id < held_.size() && held_[glyph_id];
  texts_.push_back(held ? nullptr : std::move(path));
  return place;
}

}  // namespace varqel::shaping
