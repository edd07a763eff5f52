#include "shaping/shaper.h"

#include <memory>

namespace varqel::shaping {
namespace {

struct BufferRelease {
  void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};

// "Undetermined": the script's default language system, whatever the locale says.
hb_language_t fixed_language() {
  static const hb_language_t language = hb_language_from_string("und", -1);
  return language;
}

}  // namespace

ShapedRun shape_run(const LoadedFont& font, std::string_view text, const RunRequest& run) {
  std::unique_ptr<hb_buffer_t, BufferRelease> buffer(hb_buffer_create());
  hb_buffer_add_utf8(buffer.get(), text.data(), static_cast<int>(text.size()), static_cast<unsigned>(run.start),
                     static_cast<int>(run.end - run.start));
  hb_buffer_set_language(buffer.get(), fixed_language());
  if (run.direction) hb_buffer_set_direction(buffer.get(), *run.direction);
  if (run.script) hb_buffer_set_script(buffer.get(), *run.script);
  hb_buffer_guess_segment_properties(buffer.get());
  hb_shape(font.hb(), buffer.get(), nullptr, 0);

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
  ShapedRun shaped{hb_buffer_get_direction(buffer.get()), {}};
  shaped.glyphs.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    const auto& info = infos[i];
    const auto& position = positions[i];
    shaped.glyphs.push_back({info.codepoint, info.cluster, position.x_advance, position.y_advance, position.x_offset,
                             position.y_offset,
                             (hb_glyph_info_get_glyph_flags(&info) & HB_GLYPH_FLAG_UNSAFE_TO_BREAK) != 0});
  }
  return shaped;
}

}  // namespace varqel::shaping
