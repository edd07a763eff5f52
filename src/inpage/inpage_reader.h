// Recovers the paragraphs of an InPage document from its bytes. Works on a byte span only
// (no file access), so the command, the tests and the fuzz target all call it directly.
// The paragraphs are written straight into the command's JSON answer as they are found:
// a 64 MiB file is read without a string per paragraph or a second copy of its text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace varqel::inpage {

using Bytes = std::span<const std::uint8_t>;

// The command's answer: {"paragraphs":[…],"legacy_format":…} with the keys in that order.
// The paragraphs are UTF-8 in file order; legacy_format is true when they came from the
// record form and false when they came from the UTF-16 scan.
struct InpageImport {
  std::string json;
};

struct ReadFailure {
  std::string sentence;
};

inline constexpr char kNotInpage[] = "This is not an InPage document (missing OLE2 container signature).";
inline constexpr char kNothingRecovered[] =
    "No text could be recovered from this InPage file. Files saved by InPage 3.0 or later use a format we "
    "can only read heuristically \u2014 try File \u25B8 Export as Unicode text in InPage, then paste.";

// The whole reading: signature, record form, then the UTF-16 scan as a fallback.
std::variant<InpageImport, ReadFailure> read_inpage(Bytes file);

// The file without the compound-file allocation blocks that interrupt its text (tested at
// every byte offset, not only on sector boundaries). A file without such a block is its own
// answer; otherwise the bytes are copied into `storage` without the blocks.
Bytes without_filler_blocks(Bytes file, std::vector<std::uint8_t>& storage);

// One character as it stands in a JSON string: UTF-8, or an escape for a quote, a
// backslash or a control character (at most six bytes).
struct JsonChar {
  char bytes[7];
  std::uint8_t length;
};

// The paragraphs being written into the answer, as JSON strings. Characters gather in a
// small buffer that is added to the answer in large pieces; the answer is reserved once.
class ParagraphWriter {
 public:
  // `bound`: the most the paragraphs can take, so the answer never grows by copying.
  explicit ParagraphWriter(std::size_t bound);

  void open();
  void put(const JsonChar& character) {
    if (static_cast<std::size_t>(pending_end() - cursor_) < sizeof(JsonChar)) flush();
    std::memcpy(cursor_, &character, sizeof(JsonChar));  // whole entry; only `length` bytes count
    cursor_ += character.length;
  }
  // A UTF-16 unit that is not a surrogate.
  void put_unit(char16_t unit);
  void close();
  bool empty() const { return count_ == 0; }

  // The whole answer, with the paragraphs written so far.
  std::string finish(bool legacy_format) &&;

 private:
  char* pending_end() { return pending_ + sizeof pending_; }
  void flush();

  std::string json_;
  std::size_t count_ = 0;
  char pending_[1 << 16];
  char* cursor_ = pending_;
};

// The paragraphs of the record form, found by walking the records after each text marker.
void walk_records(Bytes filtered, ParagraphWriter& paragraphs);

// The UTF-16 little-endian runs of Arabic-script text, read from byte offset `start`.
void scan_utf16(Bytes file, std::size_t start, ParagraphWriter& paragraphs);

// One text run of the UTF-16 scan: its bytes in the file (whole 16-bit units) and how many
// of its units are Arabic script.
struct Utf16Run {
  Bytes units;
  std::size_t arabic_units = 0;
};

// Ends the run: keeps it, trimmed of white space, as a paragraph when it holds at least four
// Arabic-script units and eight characters; empties it either way.
void push_inpage_paragraph(Utf16Run& run, ParagraphWriter& paragraphs);

}  // namespace varqel::inpage
