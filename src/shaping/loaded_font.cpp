#include "shaping/loaded_font.h"

#include <bit>

#include "shaping/glyph_outline.h"

namespace varqel::shaping {
namespace {

// Path texts kept for one font: every glyph of a large font at a few sizes.
constexpr std::size_t kMaxPathsAtOrigin = 1 << 16;

}  // namespace

// The tables are checked first, so a refusal leaves no HarfBuzz object to release. Each destroy
// call gives up only the local reference: the font keeps the face, and the face keeps the blob.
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

void LoadedFont::add_stand_in(LoadedFont stand_in) {
  const int units = tables_.units_per_em;
  hb_font_set_scale(stand_in.hb(), units, units);
  stand_ins_.push_back(std::move(stand_in));
}

float LoadedFont::outline_scale(std::uint8_t index, float scale) const {
  if (index == 0) return scale;
  return scale * static_cast<float>(tables_.units_per_em) / static_cast<float>(font_at(index).tables_.units_per_em);
}

bool LoadedFont::has_glyph(char32_t character) const {
  hb_codepoint_t glyph = 0;
  // Glyph 0 is the missing-glyph box, so a character mapped to it counts as absent.
  return hb_font_get_nominal_glyph(font_.get(), character, &glyph) && glyph != 0;
}

std::optional<std::uint8_t> LoadedFont::font_for(char32_t character) const {
  if (has_glyph(character)) return 0;
  for (std::size_t i = 0; i < stand_ins_.size(); ++i)
    if (stand_ins_[i].has_glyph(character)) return static_cast<std::uint8_t>(i + 1);
  return std::nullopt;
}

const GlyphOutline& LoadedFont::outline(std::uint32_t glyph_id) const {
  // A glyph id past the font's glyphs draws nothing.
  static const GlyphOutline kNone;
  if (glyph_id >= outlines_->drawn.size()) return kNone;
  std::atomic<const GlyphOutline*>& drawn = outlines_->drawn[glyph_id];
  // The acquire pairs with the release store below: a thread that sees the pointer also sees the
  // finished outline.
  if (const GlyphOutline* outline = drawn.load(std::memory_order_acquire)) return *outline;
  // Drawn before the lock is taken, so slow drawing holds up no other thread; the price is that
  // two threads may draw the same glyph.
  auto outline = std::make_unique<const GlyphOutline>(draw_outline(font_.get(), glyph_id));
  std::lock_guard lock(outlines_->mutex);
  // Another thread may have drawn it meanwhile: the first one drawn stays.
  if (const GlyphOutline* first = drawn.load(std::memory_order_relaxed)) return *first;
  drawn.store(outline.get(), std::memory_order_release);
  return *outlines_->outlines.emplace_back(std::move(outline));
}

std::shared_ptr<const std::string> LoadedFont::path_at_origin(std::uint32_t glyph_id, float scale) const {
  // The scale's bits fill the upper half and the glyph id the lower: scale 1.0 and glyph 5 give
  // 0x3F80000000000005.
  const std::uint64_t key = (static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(scale)) << 32) | glyph_id;
  {
    // The lock ends with this block because outline() takes the same non-recursive mutex and would
    // deadlock if reached while it is held.
    std::lock_guard lock(outlines_->mutex);
    if (const auto it = outlines_->paths_at_origin.find(key); it != outlines_->paths_at_origin.end())
      return it->second;
  }
  auto path = std::make_shared<const std::string>(glyph_path(*this, glyph_id, {0, 0, scale}));
  std::lock_guard lock(outlines_->mutex);
  if (outlines_->paths_at_origin.size() >= kMaxPathsAtOrigin) outlines_->paths_at_origin.clear();
  // If another thread stored this key meanwhile, try_emplace keeps that text and both callers
  // share it.
  return outlines_->paths_at_origin.try_emplace(key, std::move(path)).first->second;
}

}  // namespace varqel::shaping
