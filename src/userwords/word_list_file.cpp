/*
 * Turns word list files into words, and words back into file text. Raw bytes pass through
 * decoded_list, which picks the encoding from the first bytes and yields UTF-8, and then
 * words_of_list_bytes splits and trims the lines. read_existing_word_list keeps a missing file
 * apart from one that cannot be read; read_word_list drops that difference for callers that need
 * just the words.
 */
#include "userwords/word_list_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "text/utf8.h"
#include "text/white_space.h"

namespace varqel::userwords {
namespace {

// UTF-16 code units to UTF-8; an unpaired surrogate becomes U+FFFD and an odd last byte is ignored.
std::string utf16_to_utf8(std::string_view bytes, bool little_endian) {
  const auto unit_at = [&](std::size_t i) -> char16_t {
    const auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
    return little_endian ? static_cast<char16_t>(first | second << 8) : static_cast<char16_t>(first << 8 | second);
  };
  std::string out;
  out.reserve(bytes.size());
  const std::size_t units = bytes.size() / 2;
  for (std::size_t i = 0; i < units; ++i) {
    const char16_t unit = unit_at(i * 2);
    // A high surrogate joins only with a low one right after it: D83D DE00 gives 0x10000 + (0x3D
    // << 10) + 0x200 = 0x1F600. A following unit that does not fit is not consumed and gets its
    // own round.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
      const char16_t next = unit_at((i + 1) * 2);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        text::append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        ++i;
        continue;
      }
    }
    text::append_utf8(out, unit >= 0xD800 && unit <= 0xDFFF ? U'\uFFFD' : char32_t{unit});
  }
  return out;
}

std::string decoded_list(std::string_view bytes) {
  // Each branch takes its mark off: U+FEFF is not white space, so trimming would leave it stuck to
  // the first word.
  if (bytes.starts_with("\xFF\xFE")) return utf16_to_utf8(bytes.substr(2), true);
  if (bytes.starts_with("\xFE\xFF")) return utf16_to_utf8(bytes.substr(2), false);
  if (bytes.size() > 2 && bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return text::replace_malformed_utf8(bytes);
}

}  // namespace

std::vector<std::string> words_of_list_bytes(std::string_view bytes) {
  const std::string text = decoded_list(bytes);
  std::vector<std::string> words;
  std::size_t start = 0;
  // Trimming removes the CR of a CR LF, so a, CR LF, CR LF, b gives the words a and b. After the
  // last line start is size + 1, which ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view word = text::trim_white_space(std::string_view(text).substr(start, end - start));
    if (!word.empty()) words.emplace_back(word);
    start = end + 1;
  }
  return words;
}

std::optional<int> read_existing_word_list(const std::filesystem::path& path, std::vector<std::string>& words) {
  words.clear();
  // Non-blocking, so that a pipe put in place of a list cannot hang the program.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  // Only a missing file counts as an empty list; a refusal such as EACCES is answered as its error
  // number.
  if (fd < 0) return errno == ENOENT ? std::nullopt : std::optional(errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const int reason = S_ISDIR(info.st_mode) ? EISDIR : errno;
    ::close(fd);
    return reason;
  }
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Kept before close, which may change errno.
      const int reason = errno;
      ::close(fd);
      return reason;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  words = words_of_list_bytes(bytes);
  return std::nullopt;
}

std::vector<std::string> read_word_list(const std::filesystem::path& path) {
  std::vector<std::string> words;
  if (read_existing_word_list(path, words)) words.clear();
  return words;
}

std::string written_word_list(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) {
    out += word;
    out += "\r\n";
  }
  return out;
}

}  // namespace varqel::userwords
