// The user-interface files built into the executable, Brotli-compressed, looked up by their
// exact address path ("/index.html", "/assets/…").
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace varqel::framework {

struct EmbeddedAsset {
  std::string_view key;  // the address path, beginning with "/"
  std::size_t offset;    // where its compressed bytes start in the blob
  std::size_t size;      // how many compressed bytes
};

class AssetTable {
 public:
  // `entries` must be sorted by key (byte order); several keys may share one stored copy.
  AssetTable(std::span<const EmbeddedAsset> entries, std::string_view blob);

  // The compressed bytes under exactly this key: no case folding, no fallback.
  std::optional<std::string_view> find(std::string_view key) const;

  std::span<const EmbeddedAsset> entries() const { return entries_; }

 private:
  std::span<const EmbeddedAsset> entries_;
  std::string_view blob_;
};

// Decompresses one entry into a new buffer; nothing when the bytes are not valid Brotli.
std::optional<std::string> decode_asset(std::string_view compressed);

// The Content-Type for a key, by its extension (module scripts and workers need text/javascript).
std::string_view content_type_for(std::string_view key);

// Decodes %XX escapes of a request path; nothing for a malformed escape or an encoded NUL.
std::optional<std::string> percent_decode(std::string_view path);

// The table generated from the user interface's build output.
const AssetTable& embedded_assets();

}  // namespace varqel::framework
