// Bounded reads and crash-safe saves of whole files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "documents/failure.h"

namespace varqel::documents {

inline constexpr std::uint64_t kDocumentLimit = 200ull * 1024 * 1024;
inline constexpr std::uint64_t kTextImportLimit = 50ull * 1024 * 1024;

// Owns one open file descriptor and closes it.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      close();
      fd_ = other.fd_;
      other.fd_ = -1;
    }
    return *this;
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { close(); }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  void close();

 private:
  int fd_;
};

// Opens `path` for reading without waiting: a FIFO opens at once and is then refused as no
// regular file. The failure is the "Could not read" sentence.
std::variant<FileDescriptor, Failure> open_for_reading(std::string_view path);

// The size of an open regular file of at most `limit` bytes, or the sentence refusing it.
std::variant<std::uint64_t, Failure> regular_file_size(int fd, std::string_view path, std::uint64_t limit,
                                                       std::string_view label);

// The whole file, refused before reading when it is not a regular file or is larger than
// `limit` bytes. `label` names the kind in the too-large sentence ("a document", "text").
std::variant<std::string, Failure> read_file_limited(std::string_view path, std::uint64_t limit,
                                                      std::string_view label);

// The same for a file already open for reading: refused unless the descriptor is a regular
// file of at most `limit` bytes. `path` only names the file in the sentences.
std::variant<std::string, Failure> read_open_file_limited(int fd, std::string_view path, std::uint64_t limit,
                                                           std::string_view label);

// Writes "{path}.saving", forces it and its folder to disk, keeps an existing target's
// permission bits and renames it over the target, so the target is always either the old
// file or the whole new one. After any failure the temporary file is gone (unless it
// could not be created at all).
std::optional<Failure> save_file_atomically(std::string_view path, std::string_view bytes);

// The same for the file `name` inside an open folder (AT_FDCWD: `name` is a path of its
// own); `path` names the file in the sentences.
std::optional<Failure> save_file_atomically_in(int folder, std::string_view name, std::string_view path,
                                               std::string_view bytes);

// Writes all the bytes, going on after an interrupted write; false with errno set on failure.
bool write_all(int fd, std::string_view bytes);

// The system's description of an error number, in English whatever the locale.
std::string system_error_text(int error_number);

}  // namespace varqel::documents
