// Bounds-checked reads of the big-endian integers that font tables are made of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace varqel::fonts {

using Bytes = std::span<const std::uint8_t>;

// A view of one table (or of a whole file). Every read past the end answers nothing,
// so a truncated or hostile file can never be read out of bounds.
class BigEndian {
 public:
  explicit BigEndian(Bytes bytes) : bytes_(bytes) {}

  std::size_t size() const { return bytes_.size(); }
  std::optional<std::uint8_t> u8(std::size_t offset) const;
  std::optional<std::uint16_t> u16(std::size_t offset) const;
  std::optional<std::int16_t> i16(std::size_t offset) const;
  std::optional<std::uint32_t> u32(std::size_t offset) const;
  // The part [offset, offset + length), or nothing when it does not lie inside.
  std::optional<Bytes> slice(std::size_t offset, std::size_t length) const;
  // Everything from offset to the end.
  std::optional<Bytes> tail(std::size_t offset) const;

 private:
  Bytes bytes_;
};

}  // namespace varqel::fonts
