#include "shaping/font_cache.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace varqel::shaping {
namespace {

// A few fonts of one document and their stand-ins; more are read again when they come back.
constexpr std::size_t kKeptFonts = 8;

using ByteCopy = std::vector<std::uint8_t>;

bool same_bytes(const ByteCopy& kept, fonts::Bytes bytes) {
  return kept.size() == bytes.size() && (bytes.empty() || std::memcmp(kept.data(), bytes.data(), bytes.size()) == 0);
}

// A font with the bytes it reads in place, freed together once no caller holds the font.
struct HeldFont {
  ByteCopy bytes;
  std::vector<ByteCopy> stand_ins;
  std::optional<LoadedFont> font;
};

struct Entry {
  std::size_t hash;
  std::shared_ptr<const HeldFont> held;

  bool holds(std::size_t wanted_hash, fonts::Bytes wanted, std::span<const fonts::Bytes> wanted_stand_ins) const {
    return hash == wanted_hash && same_bytes(held->bytes, wanted) &&
           std::ranges::equal(held->stand_ins, wanted_stand_ins, [](const ByteCopy& kept, fonts::Bytes stand_in) {
             return same_bytes(kept, stand_in);
           });
  }
  std::shared_ptr<const LoadedFont> font() const { return {held, &*held->font}; }
};

// Bytes taken from a font for its hash: its start (the table directory with each table's
// checksum) and pieces spread over the rest.
constexpr std::size_t kHashedStart = 1024;
constexpr std::size_t kHashedPieces = 64;
constexpr std::size_t kHashedPiece = 16;

// A hash of the font from a few kilobytes of it, since a match is confirmed byte for byte
// anyway (hashing all of a font of a few hundred kilobytes on every call cost more than
// comparing it); stand-ins only by their sizes.
std::size_t hash_of(fonts::Bytes bytes, std::span<const fonts::Bytes> stand_ins) {
  const auto hash_part = [&bytes](std::size_t at, std::size_t length) {
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes.data()) + at, length));
  };
  std::size_t hash = hash_part(0, std::min(bytes.size(), kHashedStart)) * 31 + bytes.size();
  if (bytes.size() > kHashedStart + kHashedPiece) {
    const std::size_t step = (bytes.size() - kHashedStart - kHashedPiece) / kHashedPieces + 1;
    for (std::size_t at = kHashedStart; at + kHashedPiece <= bytes.size(); at += step)
      hash = hash * 31 + hash_part(at, kHashedPiece);
  }
  for (const fonts::Bytes& stand_in : stand_ins) hash = hash * 31 + stand_in.size();
  return hash * 31 + stand_ins.size();
}

std::shared_ptr<const HeldFont> load(fonts::Bytes bytes, std::span<const fonts::Bytes> stand_ins) {
  auto held = std::make_shared<HeldFont>();
  held->bytes.assign(bytes.begin(), bytes.end());
  held->font = LoadedFont::load(held->bytes);
  if (!held->font) return nullptr;
  held->stand_ins.reserve(stand_ins.size());
  for (const fonts::Bytes& stand_in : stand_ins) {
    held->stand_ins.emplace_back(stand_in.begin(), stand_in.end());
    if (auto loaded = LoadedFont::load(held->stand_ins.back())) held->font->add_stand_in(std::move(*loaded));
  }
  return held;
}

std::mutex kept_mutex;
std::list<Entry> kept;  // most recently used first

}  // namespace

std::shared_ptr<const LoadedFont> cached_font(fonts::Bytes bytes, std::span<const fonts::Bytes> stand_ins) {
  const std::size_t hash = hash_of(bytes, stand_ins);
  {
    std::lock_guard lock(kept_mutex);
    const auto it = std::ranges::find_if(kept, [&](const Entry& entry) { return entry.holds(hash, bytes, stand_ins); });
    if (it != kept.end()) {
      kept.splice(kept.begin(), kept, it);
      return kept.front().font();
    }
  }
  // Loaded outside the lock: another thread may load the same font meanwhile, and both
  // answers are the same font.
  Entry entry{hash, load(bytes, stand_ins)};
  if (!entry.held) return nullptr;
  std::lock_guard lock(kept_mutex);
  kept.push_front(entry);
  if (kept.size() > kKeptFonts) kept.pop_back();
  return entry.font();
}

}  // namespace varqel::shaping
