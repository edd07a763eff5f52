#include "inpage/inpage_reader.h"

#include <array>
#include <cstring>
#include <string_view>

#include <sys/mman.h>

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

constexpr std::string_view kAnswerStart = R"({"paragraphs":[)";
constexpr std::string_view kLegacyEnd = R"(],"legacy_format":true})";
constexpr std::string_view kScannedEnd = R"(],"legacy_format":false})";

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

// Every paragraph byte gives at most six answer bytes (a control character's escape), and
// the record headers and run ends that frame paragraphs cost more than their quotes.
std::size_t answer_bound(std::size_t file_size) {
  return kAnswerStart.size() + 6 * file_size + kScannedEnd.size();
}

JsonChar json_char(char32_t character) {
  static constexpr char hex[] = "0123456789abcdef";
  JsonChar out{};
  if (character == U'"' || character == U'\\') {
    out.bytes[0] = '\\';
    out.bytes[1] = static_cast<char>(character);
    out.length = 2;
  } else if (character < 0x20) {
    std::memcpy(out.bytes, "\\u00", 4);
    out.bytes[4] = hex[character >> 4];
    out.bytes[5] = hex[character & 0xF];
    out.length = 6;
  } else {
    std::string encoded;
    text::append_utf8(encoded, character);
    encoded.copy(out.bytes, encoded.size());
    out.length = static_cast<std::uint8_t>(encoded.size());
  }
  return out;
}

// What each byte of record text writes: after 0x04, the code table's character; alone,
// itself as Latin-1 (bytes 9–13 and 32–254) or nothing.
struct RecordDecoding {
  std::array<JsonChar, 256> coded;
  std::array<JsonChar, 256> plain;
};

const RecordDecoding& record_decoding() {
  static const RecordDecoding table = [] {
    RecordDecoding built{};
    for (int byte = 0; byte < 256; ++byte) {
      built.coded[byte] = json_char(inpage_character(static_cast<std::uint8_t>(byte)));
      const bool is_text = (byte >= 9 && byte <= 13) || (byte >= 32 && byte <= 254);
      if (is_text) built.plain[byte] = json_char(static_cast<char32_t>(byte));
    }
    return built;
  }();
  return table;
}

void decode_record_text(Bytes text, const RecordDecoding& decoding, ParagraphWriter& paragraphs) {
  paragraphs.open();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const JsonChar* character = &decoding.plain[text[i]];
    if (text[i] == kCodePrefix) {
      if (i + 1 == text.size()) break;  // a lone 0x04 at the end carries nothing
      character = &decoding.coded[text[++i]];
    }
    paragraphs.put(*character);
  }
  paragraphs.close();
}

char16_t unit_at(Bytes units, std::size_t index) {
  return static_cast<char16_t>(units[2 * index] | (units[2 * index + 1] << 8));
}

constexpr bool is_arabic_script(char16_t unit) {
  return (unit >= 0x0600 && unit <= 0x06FF) || (unit >= 0x0750 && unit <= 0x077F) ||
         (unit >= 0x08A0 && unit <= 0x08FF) || (unit >= 0xFB50 && unit <= 0xFDFF) || (unit >= 0xFE70 && unit <= 0xFEFF);
}

// Units that continue a run without counting as Arabic script.
constexpr bool is_run_text(char16_t unit) {
  return unit == 0x09 || (unit >= 0x20 && unit <= 0x7E) || (unit >= 0xA0 && unit <= 0x2044);
}

// What each unit does to the run of the UTF-16 scan, looked up in one step: binary data
// is mostly units that end a run, and a chain of range tests per unit is slow on it.
enum class UnitKind : std::uint8_t { EndsRun, Arabic, RunText };
constexpr std::array<UnitKind, 0x10000> kUnitKinds = [] {
  std::array<UnitKind, 0x10000> kinds{};
  for (std::uint32_t unit = 0; unit < kinds.size(); ++unit) {
    const auto u = static_cast<char16_t>(unit);
    kinds[unit] = is_arabic_script(u) ? UnitKind::Arabic : is_run_text(u) ? UnitKind::RunText : UnitKind::EndsRun;
  }
  return kinds;
}();

// The White_Space property, for the units a run can hold.
bool is_white_space(char16_t unit) {
  return (unit >= 0x09 && unit <= 0x0D) || unit == 0x20 || unit == 0x85 || unit == 0xA0 || unit == 0x1680 ||
         (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 || unit == 0x2029 || unit == 0x202F ||
         unit == 0x205F || unit == 0x3000;
}

}  // namespace

ParagraphWriter::ParagraphWriter(std::size_t bound) {
  json_.reserve(bound);
  json_.append(kAnswerStart);
  // A large answer is written once, front to back: in huge pages it takes a few page faults
  // instead of one per 4 KiB, which is most of the cost of a 64 MiB import. Only whole huge
  // pages inside the reserved block are advised.
  constexpr std::uintptr_t kHugePage = 2u << 20;
  const auto begin = reinterpret_cast<std::uintptr_t>(json_.data());
  const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (begin + bound) & ~(kHugePage - 1);
  if (last >= first + 4 * kHugePage) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void ParagraphWriter::flush() {
  json_.append(pending_, static_cast<std::size_t>(cursor_ - pending_));
  cursor_ = pending_;
}

void ParagraphWriter::open() {
  if (pending_end() - cursor_ < 2) flush();
  if (count_ > 0) *cursor_++ = ',';
  *cursor_++ = '"';
}

void ParagraphWriter::put_unit(char16_t unit) {
  static const std::array<JsonChar, 0x80> ascii = [] {
    std::array<JsonChar, 0x80> table{};
    for (char32_t c = 0; c < 0x80; ++c) table[c] = json_char(c);
    return table;
  }();
  if (unit < 0x80) return put(ascii[unit]);
  // Written in place: a character assembled elsewhere and copied would wait on its own stores.
  if (pending_end() - cursor_ < 3) flush();
  if (unit < 0x800) {
    cursor_[0] = static_cast<char>(0xC0 | (unit >> 6));
    cursor_[1] = static_cast<char>(0x80 | (unit & 0x3F));
    cursor_ += 2;
  } else {
    cursor_[0] = static_cast<char>(0xE0 | (unit >> 12));
    cursor_[1] = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    cursor_[2] = static_cast<char>(0x80 | (unit & 0x3F));
    cursor_ += 3;
  }
}

void ParagraphWriter::close() {
  if (cursor_ == pending_end()) flush();
  *cursor_++ = '"';
  ++count_;
}

std::string ParagraphWriter::finish(bool legacy_format) && {
  flush();
  json_.append(legacy_format ? kLegacyEnd : kScannedEnd);
  return std::move(json_);
}

Bytes without_filler_blocks(Bytes file, std::vector<std::uint8_t>& storage) {
  bool found = false;
  std::size_t copied_to = 0;  // bytes before this position are settled
  std::size_t at = 0;
  // A filler block begins with the byte 01, so only those positions are compared in full.
  while (file.size() - at >= kFillerSize) {
    const void* next = std::memchr(file.data() + at, kFiller[0], file.size() - at - kFillerSize + 1);
    if (next == nullptr) break;
    at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(next) - file.data());
    if (std::memcmp(file.data() + at, kFiller.data(), kFillerSize) == 0) {
      if (!found) {
        storage.clear();
        storage.reserve(file.size() - kFillerSize);
        found = true;
      }
      storage.insert(storage.end(), file.begin() + copied_to, file.begin() + at);
      at += kFillerSize;
      copied_to = at;
    } else {
      ++at;
    }
  }
  if (!found) return file;
  storage.insert(storage.end(), file.begin() + copied_to, file.end());
  return storage;
}

void walk_records(Bytes bytes, ParagraphWriter& paragraphs) {
  const RecordDecoding& decoding = record_decoding();
  const std::size_t n = bytes.size();
  std::size_t search_from = 0;
  while (true) {
    const std::size_t marker = find_marker(bytes, search_from);
    if (marker == npos) return;
    std::size_t header = marker + kTextMarker.size();
    if (n - header < kHeaderSize) return;
    // Records follow each other until an end mark or a header that does not fit.
    while (true) {
      const std::size_t text = header + kHeaderSize;
      const std::uint8_t h0 = bytes[header], h1 = bytes[header + 1], h2 = bytes[header + 2], h3 = bytes[header + 3];
      if (h0 == 0xFF && h1 == 0xFF && h2 == 0xFF && h3 == 0xFF) return;
      const std::size_t length = h0 + 256u * h1;
      std::size_t next = npos;
      if (length == 0) {
        if (starts_with_at(bytes, text, kEndAfterEmptyHeader)) return;
        if (h2 == 0 && h3 == 0 && text < n && bytes[text] >= 1 && bytes[text] <= 16) next = header + 5;
      } else if (n - text >= length && bytes[text + length - 1] == kParagraphEnd) {
        decode_record_text(bytes.subspan(text, length - 1), decoding, paragraphs);
        next = text + length;
      }
      if (next == npos) {  // not a valid record: look for the next marker after its header
        if (text >= n) return;
        search_from = text;
        break;
      }
      if (next > n || n - next < kHeaderSize) return;
      header = next;
    }
  }
}

void push_inpage_paragraph(Utf16Run& run, ParagraphWriter& paragraphs) {
  std::size_t first = 0, end = run.units.size() / 2;
  while (first < end && is_white_space(unit_at(run.units, first))) ++first;
  while (end > first && is_white_space(unit_at(run.units, end - 1))) --end;
  // The run holds no surrogates, so each unit is one character.
  if (run.arabic_units > 3 && end - first > 7) {
    paragraphs.open();
    for (std::size_t i = first; i < end; ++i) paragraphs.put_unit(unit_at(run.units, i));
    paragraphs.close();
  }
  run = {};
}

void scan_utf16(Bytes file, std::size_t start, ParagraphWriter& paragraphs) {
  Utf16Run run;
  std::size_t run_start = start, at = start;
  const auto end_run = [&] {
    if (run_start < at) {  // most units of binary data end an empty run
      run.units = file.subspan(run_start, at - run_start);
      push_inpage_paragraph(run, paragraphs);
    }
    run_start = at + 2;
  };
  for (; at < file.size() && file.size() - at >= 2; at += 2) {
    const auto unit = static_cast<char16_t>(file[at] | (file[at + 1] << 8));
    const UnitKind kind = kUnitKinds[unit];
    run.arabic_units += kind == UnitKind::Arabic;
    if (kind == UnitKind::EndsRun) end_run();  // a surrogate, CR, LF or another control, or a unit past U+2044

  }
  end_run();
}

std::variant<InpageImport, ReadFailure> read_inpage(Bytes file) {
  if (!starts_with_at(file, 0, kSignature)) return ReadFailure{kNotInpage};
  ParagraphWriter paragraphs(answer_bound(file.size()));
  {
    std::vector<std::uint8_t> storage;
    walk_records(without_filler_blocks(file, storage), paragraphs);
  }
  if (!paragraphs.empty()) return InpageImport{std::move(paragraphs).finish(true)};
  for (std::size_t start : {0, 1}) {
    scan_utf16(file, start, paragraphs);
    if (!paragraphs.empty()) return InpageImport{std::move(paragraphs).finish(false)};
  }
  return ReadFailure{kNothingRecovered};
}

}  // namespace varqel::inpage
