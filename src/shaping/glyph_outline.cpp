#include "shaping/glyph_outline.h"

#include "shaping/number_text.h"

namespace varqel::shaping {
namespace {

struct PathWriter {
  OutlinePlacement placement;
  std::string path;

  void point(float font_x, float font_y) {
    append_two_decimals(path, placement.origin_x + font_x * placement.scale);
    path += ' ';
    append_two_decimals(path, placement.origin_y - font_y * placement.scale);
  }
};

PathWriter& writer(void* data) { return *static_cast<PathWriter*>(data); }

void move_to(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float x, float y, void*) {
  writer(data).path += 'M';
  writer(data).point(x, y);
}

void line_to(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float x, float y, void*) {
  writer(data).path += 'L';
  writer(data).point(x, y);
}

void quadratic_to(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float cx, float cy, float x, float y, void*) {
  PathWriter& w = writer(data);
  w.path += 'Q';
  w.point(cx, cy);
  w.path += ' ';
  w.point(x, y);
}

void cubic_to(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float c1x, float c1y, float c2x, float c2y, float x,
              float y, void*) {
  PathWriter& w = writer(data);
  w.path += 'C';
  w.point(c1x, c1y);
  w.path += ' ';
  w.point(c2x, c2y);
  w.path += ' ';
  w.point(x, y);
}

void close_path(hb_draw_funcs_t*, void* data, hb_draw_state_t*, void*) { writer(data).path += 'Z'; }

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

}  // namespace

std::string glyph_path(const LoadedFont& font, std::uint32_t glyph_id, const OutlinePlacement& placement) {
  // Drawn into a buffer kept between calls, then copied once at its final size.
  thread_local PathWriter writer{placement, {}};
  writer.placement = placement;
  writer.path.clear();
  hb_font_get_glyph_shape(font.hb(), glyph_id, path_funcs(), &writer);
  return writer.path;
}

}  // namespace varqel::shaping
