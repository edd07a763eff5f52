// A whole file mapped into memory instead of copied: reading a large file this way costs no
// fresh memory, only the pages the system already holds for it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "documents/failure.h"

namespace varqel::documents {

// Another program may cut the file short while it is mapped. The pages past its new end
// then read as zeros, as a read would have stopped there, instead of ending this program.
class MappedFile {
 public:
  MappedFile() = default;
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  std::span<const std::uint8_t> bytes() const;

 private:
  friend std::variant<MappedFile, Failure> map_file_limited(std::string_view, std::uint64_t, std::string_view);
  void release();

  const std::uint8_t* mapped_ = nullptr;
  std::size_t size_ = 0;
  std::string copy_;  // the bytes read the ordinary way when they could not be mapped
};

// The file's bytes, refused as read_file_limited refuses them: not a regular file, or larger
// than `limit` bytes.
std::variant<MappedFile, Failure> map_file_limited(std::string_view path, std::uint64_t limit,
                                                   std::string_view label);

}  // namespace varqel::documents
