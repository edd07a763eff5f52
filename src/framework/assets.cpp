/*
 * Finds a compressed asset by request path, decompresses it and names its media type. The path
 * goes through percent_decode first; the result is the key for both AssetTable::find and
 * content_type_for, and the bytes found go to decode_asset. The table holds only views, so the
 * entries and the blob must outlive it, and what find returns points into the blob. A bad escape,
 * an unknown key or damaged data gives an empty optional, while an unknown extension gets a
 * general binary type.
 */
#include "framework/assets.h"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <utility>

namespace varqel::framework {

AssetTable::AssetTable(std::span<const EmbeddedAsset> entries, std::string_view blob)
    : entries_(entries), blob_(blob) {}

std::optional<std::string_view> AssetTable::find(std::string_view key) const {
  // A binary search for the first entry not below `key`, which works only on sorted entries. For a
  // missing key it stops at the next greater one or at the end, hence the equality test.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const EmbeddedAsset& entry, std::string_view k) { return entry.key < k; });
  if (it == entries_.end() || it->key != key) return std::nullopt;
  return blob_.substr(it->offset, it->size);
}

std::optional<std::string> decode_asset(std::string_view compressed) {
  BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (!state) return std::nullopt;
  std::string out;
  std::array<std::uint8_t, 1 << 16> chunk{};
  auto next_in = reinterpret_cast<const std::uint8_t*>(compressed.data());
  std::size_t available_in = compressed.size();
  // This starting value only lets the loop begin. The whole input is offered at once, so a
  // truncated stream ends in NEEDS_MORE_INPUT, leaves the loop and is refused below.
  BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
  while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
    std::uint8_t* next_out = chunk.data();
    std::size_t available_out = chunk.size();
    result = BrotliDecoderDecompressStream(state, &available_in, &next_in, &available_out, &next_out, nullptr);
    // Only the filled part of the chunk is kept: 100,000 decoded bytes arrive as 65,536 and then
    // 34,464.
    out.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - available_out);
  }
  BrotliDecoderDestroyInstance(state);
  // Bytes left over after the end of the stream count as damage too.
  if (result != BROTLI_DECODER_RESULT_SUCCESS || available_in != 0) return std::nullopt;
  return out;
}

std::string_view content_type_for(std::string_view key) {
  static constexpr std::pair<std::string_view, std::string_view> types[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".map", "application/json"},
      {".wasm", "application/wasm"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},
      {".webp", "image/webp"},
      {".ico", "image/x-icon"},
      {".ttf", "font/ttf"},
      {".otf", "font/otf"},
      {".woff", "font/woff"},
      {".woff2", "font/woff2"},
      {".txt", "text/plain; charset=utf-8"},
      {".aff", "text/plain; charset=utf-8"},
      {".dic", "text/plain; charset=utf-8"},
  };
  std::size_t slash = key.rfind('/');
  std::size_t dot = key.rfind('.');
  // The dot must come after the last slash, so "/v1.2/readme" has no extension, while
  // "/app.min.js" gives ".js". The comparison is case-sensitive: ".PNG" gets the binary type.
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
    std::string_view extension = key.substr(dot);
    for (const auto& [known, type] : types) {
      if (extension == known) return type;
    }
  }
  return "application/octet-stream";
}

std::optional<std::string> percent_decode(std::string_view path) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  out.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] != '%') {
      out += path[i];
      continue;
    }
    // Two more characters must follow: in "%4" i + 2 equals the size of 2 and is refused, while
    // "%41" passes.
    if (i + 2 >= path.size()) return std::nullopt;
    int high = hex(path[i + 1]);
    int low = hex(path[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    char decoded = static_cast<char>(high * 16 + low);
    if (decoded == '\0') return std::nullopt;
    out += decoded;
    // Together with the loop's ++i this moves past all three characters.
    i += 2;
  }
  return out;
}

}  // namespace varqel::framework
