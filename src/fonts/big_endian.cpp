/*
 * Reads big-endian integers and sub-ranges from a byte view, answering nothing when they do not
 * fit. The multi-byte reads go through slice, so its single bounds test covers them.
 */
#include "fonts/big_endian.h"

namespace varqel::fonts {

std::optional<Bytes> BigEndian::slice(std::size_t offset, std::size_t length) const {
  // Subtracting after the first test cannot wrap, whereas offset + length could. With 10 bytes,
  // offset 8 and length 4 are refused because 4 exceeds the 2 left.
  if (offset > bytes_.size() || length > bytes_.size() - offset) return std::nullopt;
  return bytes_.subspan(offset, length);
}

std::optional<Bytes> BigEndian::tail(std::size_t offset) const {
  if (offset > bytes_.size()) return std::nullopt;
  return bytes_.subspan(offset);
}

std::optional<std::uint8_t> BigEndian::u8(std::size_t offset) const {
  if (offset >= bytes_.size()) return std::nullopt;
  return bytes_[offset];
}

std::optional<std::uint16_t> BigEndian::u16(std::size_t offset) const {
  auto part = slice(offset, 2);
  if (!part) return std::nullopt;
  return static_cast<std::uint16_t>(((*part)[0] << 8) | (*part)[1]);
}

std::optional<std::int16_t> BigEndian::i16(std::size_t offset) const {
  auto value = u16(offset);
  if (!value) return std::nullopt;
  return static_cast<std::int16_t>(*value);
}

std::optional<std::uint32_t> BigEndian::u32(std::size_t offset) const {
  auto part = slice(offset, 4);
  if (!part) return std::nullopt;
  return (std::uint32_t{(*part)[0]} << 24) | (std::uint32_t{(*part)[1]} << 16) |
         (std::uint32_t{(*part)[2]} << 8) | std::uint32_t{(*part)[3]};
}

}  // namespace varqel::fonts
