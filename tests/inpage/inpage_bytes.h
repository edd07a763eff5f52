// Builds InPage test files byte by byte: the compound-file signature, some container bytes,
// the text marker and records.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace varqel::inpage::test {

using ByteList = std::vector<std::uint8_t>;

inline const ByteList kSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
inline const ByteList kTextMarker = {0x0D, 0, 0, 0, 0, 0};

inline ByteList operator+(ByteList left, const ByteList& right) {
  left.insert(left.end(), right.begin(), right.end());
  return left;
}

inline ByteList repeated(std::uint8_t byte, std::size_t count) { return ByteList(count, byte); }

// A record: the 4-byte header with the length of `text` (which should end in 0D).
inline ByteList record(const ByteList& text) {
  return ByteList{static_cast<std::uint8_t>(text.size() & 0xFF), static_cast<std::uint8_t>(text.size() >> 8), 0, 0} +
         text;
}

// The 512-byte allocation block the reader removes: 1…20, end of chain, then free entries.
inline ByteList filler_block() {
  ByteList block;
  for (std::uint32_t entry = 0; entry < 128; ++entry) {
    const std::uint32_t value = entry < 20 ? entry + 1 : entry == 20 ? 0xFFFFFFFEu : 0xFFFFFFFFu;
    for (int k = 0; k < 4; ++k) block.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
  }
  return block;
}

// A file: signature, container bytes that hold no text marker, then `body`.
inline ByteList inpage_file(const ByteList& body) { return kSignature + repeated(0, 24) + body; }

inline std::string as_string(const ByteList& bytes) { return {bytes.begin(), bytes.end()}; }
inline ByteList as_bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

// The text as UTF-16 little-endian bytes.
inline ByteList utf16le(const std::u16string& text) {
  ByteList bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

}  // namespace varqel::inpage::test
