// Recovers the paragraphs of an InPage document from its bytes. Works on a byte span only
// (no file access), so the command, the tests and the fuzz target all call it directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace varqel::inpage {

using Bytes = std::span<const std::uint8_t>;

struct InpageImport {
  std::vector<std::string> paragraphs;  // UTF-8, in file order
  bool legacy_format = false;           // true: from the record form; false: from the UTF-16 scan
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
// every byte offset, not only on sector boundaries).
std::vector<std::uint8_t> remove_filler_blocks(Bytes file);

// The paragraphs of the record form, found by walking the records after each text marker.
std::vector<std::string> walk_records(Bytes filtered);

// The UTF-16 little-endian runs of Arabic-script text, read from byte offset `start`.
std::vector<std::string> scan_utf16(Bytes file, std::size_t start);

// One text run of the UTF-16 scan: its units and how many of them are Arabic script.
struct Utf16Run {
  std::u16string units;
  std::size_t arabic_units = 0;
};

// Ends the run: keeps it, trimmed of white space, as a paragraph when it holds at least four
// Arabic-script units and eight characters; empties it either way.
void push_inpage_paragraph(Utf16Run& run, std::vector<std::string>& paragraphs);

}  // namespace varqel::inpage
