#include "inpage/inpage_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

#include "inpage/code_table.h"
#include "text/utf8.h"

namespace varqel::inpage {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::array<std::uint8_t, 6> kTextMarker = {0x0D, 0, 0, 0, 0, 0};
constexpr std::array<std::uint8_t, 5> kEndAfterEmptyHeader = {0x00, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr std::size_t kHeaderSize = 4;
constexpr std::uint8_t kCodePrefix = 0x04;
constexpr std::uint8_t kParagraphEnd = 0x0D;

// The allocation-table sector of a 21-sector chain: 1, 2, …, 20, end of chain, then free.
constexpr std::size_t kFillerSize = 512;
constexpr std::array<std::uint8_t, kFillerSize> kFiller = [] {
  std::array<std::uint8_t, kFillerSize> block{};
  for (std::size_t entry = 0; entry < kFillerSize / 4; ++entry) {
    std::uint32_t value = entry < 20 ? static_cast<std::uint32_t>(entry + 1) : entry == 20 ? 0xFFFFFFFEu : 0xFFFFFFFFu;
    for (std::size_t k = 0; k < 4; ++k) block[entry * 4 + k] = static_cast<std::uint8_t>(value >> (8 * k));
  }
  return block;
}();

template <std::size_t N>
bool starts_with_at(Bytes bytes, std::size_t at, const std::array<std::uint8_t, N>& pattern) {
  return at <= bytes.size() && bytes.size() - at >= N && std::memcmp(bytes.data() + at, pattern.data(), N) == 0;
}

// The first position ≥ from where the text marker stands, or npos.
constexpr std::size_t npos = static_cast<std::size_t>(-1);
std::size_t find_marker(Bytes bytes, std::size_t from) {
  if (from >= bytes.size()) return npos;
  const void* found = ::memmem(bytes.data() + from, bytes.size() - from, kTextMarker.data(), kTextMarker.size());
  return found == nullptr ? npos : static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - bytes.data());
}

// The UTF-8 bytes of one character, ready to append.
struct Utf8Char {
  char bytes[4];
  std::uint8_t length;
};

Utf8Char utf8_of(char32_t character) {
  std::string encoded;
  text::append_utf8(encoded, character);
  Utf8Char out{};
  encoded.copy(out.bytes, encoded.size());
  out.length = static_cast<std::uint8_t>(encoded.size());
  return out;
}

// What each byte of record text appends: after 0x04, the code table's character; alone,
// itself as Latin-1 (bytes 9–13 and 32–254) or nothing.
struct RecordDecoding {
  std::array<Utf8Char, 256> coded;
  std::array<Utf8Char, 256> plain;
};

const RecordDecoding& record_decoding() {
  static const RecordDecoding table = [] {
    RecordDecoding built{};
    for (int byte = 0; byte < 256; ++byte) {
      built.coded[byte] = utf8_of(inpage_character(static_cast<std::uint8_t>(byte)));
      const bool is_text = (byte >= 9 && byte <= 13) || (byte >= 32 && byte <= 254);
      if (is_text) built.plain[byte] = utf8_of(static_cast<char32_t>(byte));
    }
    return built;
  }();
  return table;
}

std::string decode_record_text(Bytes text) {
  const RecordDecoding& decoding = record_decoding();
  std::string out;
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Utf8Char* character = &decoding.plain[text[i]];
    if (text[i] == kCodePrefix) {
      if (i + 1 == text.size()) break;  // a lone 0x04 at the end carries nothing
      character = &decoding.coded[text[++i]];
    }
    out.append(character->bytes, character->length);
  }
  return out;
}

bool is_arabic_script(char16_t unit) {
  return (unit >= 0x0600 && unit <= 0x06FF) || (unit >= 0x0750 && unit <= 0x077F) ||
         (unit >= 0x08A0 && unit <= 0x08FF) || (unit >= 0xFB50 && unit <= 0xFDFF) || (unit >= 0xFE70 && unit <= 0xFEFF);
}

// The White_Space property, for the units a run can hold.
bool is_white_space(char16_t unit) {
  return (unit >= 0x09 && unit <= 0x0D) || unit == 0x20 || unit == 0x85 || unit == 0xA0 || unit == 0x1680 ||
         (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 || unit == 0x2029 || unit == 0x202F ||
         unit == 0x205F || unit == 0x3000;
}

}  // namespace

std::vector<std::uint8_t> remove_filler_blocks(Bytes file) {
  std::vector<std::uint8_t> filtered;
  filtered.reserve(file.size());
  std::size_t copied_to = 0;  // bytes before this position are settled
  std::size_t at = 0;
  // A filler block begins with the byte 01, so only those positions are compared in full.
  while (file.size() - at >= kFillerSize) {
    const void* next = std::memchr(file.data() + at, kFiller[0], file.size() - at - kFillerSize + 1);
    if (next == nullptr) break;
    at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(next) - file.data());
    if (std::memcmp(file.data() + at, kFiller.data(), kFillerSize) == 0) {
      filtered.insert(filtered.end(), file.begin() + copied_to, file.begin() + at);
      at += kFillerSize;
      copied_to = at;
    } else {
      ++at;
    }
  }
  filtered.insert(filtered.end(), file.begin() + copied_to, file.end());
  return filtered;
}

std::vector<std::string> walk_records(Bytes bytes) {
  std::vector<std::string> paragraphs;
  const std::size_t n = bytes.size();
  std::size_t search_from = 0;
  while (true) {
    const std::size_t marker = find_marker(bytes, search_from);
    if (marker == npos) return paragraphs;
    std::size_t header = marker + kTextMarker.size();
    if (n - header < kHeaderSize) return paragraphs;
    // Records follow each other until an end mark or a header that does not fit.
    while (true) {
      const std::size_t text = header + kHeaderSize;
      const std::uint8_t h0 = bytes[header], h1 = bytes[header + 1], h2 = bytes[header + 2], h3 = bytes[header + 3];
      if (h0 == 0xFF && h1 == 0xFF && h2 == 0xFF && h3 == 0xFF) return paragraphs;
      const std::size_t length = h0 + 256u * h1;
      std::size_t next = npos;
      if (length == 0) {
        if (starts_with_at(bytes, text, kEndAfterEmptyHeader)) return paragraphs;
        if (h2 == 0 && h3 == 0 && text < n && bytes[text] >= 1 && bytes[text] <= 16) next = header + 5;
      } else if (n - text >= length && bytes[text + length - 1] == kParagraphEnd) {
        paragraphs.push_back(decode_record_text(bytes.subspan(text, length - 1)));
        next = text + length;
      }
      if (next == npos) {  // not a valid record: look for the next marker after its header
        if (text >= n) return paragraphs;
        search_from = text;
        break;
      }
      if (next > n || n - next < kHeaderSize) return paragraphs;
      header = next;
    }
  }
}

void push_inpage_paragraph(Utf16Run& run, std::vector<std::string>& paragraphs) {
  std::u16string_view units = run.units;
  while (!units.empty() && is_white_space(units.front())) units.remove_prefix(1);
  while (!units.empty() && is_white_space(units.back())) units.remove_suffix(1);
  // The run holds no surrogates, so each unit is one character.
  if (run.arabic_units > 3 && units.size() > 7) {
    std::string paragraph;
    paragraph.reserve(units.size() * 2);
    for (char16_t unit : units) text::append_utf8(paragraph, unit);
    paragraphs.push_back(std::move(paragraph));
  }
  run.units.clear();
  run.arabic_units = 0;
}

std::vector<std::string> scan_utf16(Bytes file, std::size_t start) {
  std::vector<std::string> paragraphs;
  Utf16Run run;
  for (std::size_t at = start; at < file.size() && file.size() - at >= 2; at += 2) {
    const auto unit = static_cast<char16_t>(file[at] | (file[at + 1] << 8));
    if (unit >= 0xD800 && unit <= 0xDFFF) {
      push_inpage_paragraph(run, paragraphs);
    } else if (is_arabic_script(unit)) {
      run.units.push_back(unit);
      ++run.arabic_units;
    } else if (unit == 0x09 || (unit >= 0x20 && unit <= 0x7E) || (unit >= 0xA0 && unit <= 0x2044)) {
      run.units.push_back(unit);
    } else {
      push_inpage_paragraph(run, paragraphs);
    }
  }
  push_inpage_paragraph(run, paragraphs);
  return paragraphs;
}

std::variant<InpageImport, ReadFailure> read_inpage(Bytes file) {
  if (!starts_with_at(file, 0, kSignature)) return ReadFailure{kNotInpage};
  const std::vector<std::uint8_t> filtered = remove_filler_blocks(file);
  if (auto paragraphs = walk_records(filtered); !paragraphs.empty()) return InpageImport{std::move(paragraphs), true};
  for (std::size_t start : {0, 1}) {
    if (auto paragraphs = scan_utf16(file, start); !paragraphs.empty()) return InpageImport{std::move(paragraphs), false};
  }
  return ReadFailure{kNothingRecovered};
}

}  // namespace varqel::inpage
