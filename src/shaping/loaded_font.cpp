#include "shaping/loaded_font.h"

namespace varqel::shaping {

std::optional<LoadedFont> LoadedFont::load(fonts::Bytes bytes) {
  auto tables = fonts::read_sfnt(bytes);
  if (!tables) return std::nullopt;
  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* face = hb_face_create(blob, 0);
  hb_blob_destroy(blob);
  hb_font_t* font = hb_font_create(face);
  hb_face_destroy(face);
  return LoadedFont(std::move(*tables), font);
}

}  // namespace varqel::shaping
