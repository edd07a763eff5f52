/*
 * Takes apart a call whose binary arguments follow its JSON text, and remembers keyed contents for
 * later calls. The header is parsed completely before the body is cut, so a bad entry is refused
 * before the store is touched. The cut walks the body with one offset, takes unsent parts from the
 * store and files the keyed ones there. A call ends as a filled body, a list of missing indices or
 * a refusal sentence.
 */
#include "framework/byte_parts.h"

#include <glib.h>

#include <algorithm>
#include <charconv>
#include <optional>

namespace varqel::framework {

namespace {

constexpr std::string_view kMalformed = "The call's byte parts do not match its Varqel-Parts header.";
constexpr std::string_view kWrongKey = "A byte part of the call does not match its content key.";

// The whole text has to be a number: "12x", "-1", an empty text or a value too large for size_t
// give nothing.
std::optional<std::size_t> read_size(std::string_view text) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

bool is_key(std::string_view key) {
  return key.size() == 64 && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

bool is_marker(std::string_view marker) {
  return !marker.empty() && marker.size() <= 64 && std::all_of(marker.begin(), marker.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
         });
}

// The fields of one header part.
struct PartEntry {
  std::optional<std::size_t> length;  // sent with the call
  std::string_view key;               // empty: not kept
};

// A colon promises a key, so "12:" is refused, while "12" alone is a part to use once and not
// keep.
std::optional<PartEntry> read_part_entry(std::string_view text) {
  if (text.starts_with('=')) {
    if (!is_key(text.substr(1))) return std::nullopt;
    return PartEntry{std::nullopt, text.substr(1)};
  }
  const std::size_t colon = text.find(':');
  const auto length = read_size(text.substr(0, colon));
  if (!length) return std::nullopt;
  if (colon == text.npos) return PartEntry{length, {}};
  if (!is_key(text.substr(colon + 1))) return std::nullopt;
  return PartEntry{length, text.substr(colon + 1)};
}

PartsReading refused(std::string_view sentence) {
  PartsReading reading;
  reading.error = sentence;
  return reading;
}

}  // namespace

std::string content_key(std::string_view bytes) {
  gchar* hex = g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bytes.data()),
                                           bytes.size());
  std::string key(hex);
  g_free(hex);
  return key;
}

std::shared_ptr<const std::string> BytePartStore::find(std::string_view key) {
  const auto it = std::find_if(parts_.begin(), parts_.end(), [key](const auto& part) { return part.first == key; });
  if (it == parts_.end()) return nullptr;
  // Moving the node to the front makes this the most recent part, so a lookup also puts off its
  // removal.
  parts_.splice(parts_.begin(), parts_, it);
  return parts_.front().second;
}

void BytePartStore::keep(std::string key, std::shared_ptr<const std::string> bytes) {
  // The lookup also renews a part that is already held, and returning here keeps its size from
  // being counted twice in bytes_.
  if (find(key)) return;
  bytes_ += bytes->size();
  parts_.emplace_front(std::move(key), std::move(bytes));
  // The newest part stays even when it alone exceeds kMaxBytes; otherwise the oldest go until both
  // limits hold, so a 17th part pushes out at least one.
  while (parts_.size() > 1 && (parts_.size() > kMaxParts || bytes_ > kMaxBytes)) {
    bytes_ -= parts_.back().second->size();
    parts_.pop_back();
  }
}

PartsReading read_parts(std::string_view header, std::string data, BytePartStore& store) {
  const std::size_t first = header.find(';');
  const std::size_t second = first == header.npos ? header.npos : header.find(';', first + 1);
  if (second == header.npos) return refused(kMalformed);
  const std::string_view marker = header.substr(0, first);
  const auto json_length = read_size(header.substr(first + 1, second - first - 1));
  if (!is_marker(marker) || !json_length || *json_length > data.size()) return refused(kMalformed);

  std::vector<PartEntry> entries;
  for (std::string_view rest = header.substr(second + 1); !rest.empty();) {
    const std::size_t comma = rest.find(',');
    const auto entry = read_part_entry(rest.substr(0, comma));
    if (!entry) return refused(kMalformed);
    entries.push_back(*entry);
    rest = comma == rest.npos ? std::string_view() : rest.substr(comma + 1);
  }

  PartsReading reading;
  std::size_t at = *json_length;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const PartEntry& entry = entries[i];
    if (!entry.length) {
      auto kept = store.find(entry.key);
      if (!kept) reading.missing.push_back(i);
      // A missing part is pushed as null, so that positions stay in step with the header while the
      // loop goes on to find the other missing ones.
      reading.body.parts.push_back(std::move(kept));
      continue;
    }
    // The offset never passes data.size(), so this subtraction cannot wrap, whereas adding a huge
    // length to the offset could.
    if (*entry.length > data.size() - at) return refused(kMalformed);
    auto part = std::make_shared<const std::string>(data, at, *entry.length);
    at += *entry.length;
    if (!entry.key.empty()) {
      if (content_key(*part) != entry.key) return refused(kWrongKey);
      store.keep(std::string(entry.key), part);
    }
    reading.body.parts.push_back(std::move(part));
  }
  // Every byte must be accounted for: with a JSON length of 10 and sent parts of 3 and 4, the body
  // has to be 17 bytes.
  if (at != data.size()) return refused(kMalformed);
  if (!reading.missing.empty()) {
    reading.body.parts.clear();
    return reading;
  }
  data.resize(*json_length);
  reading.body.data = std::move(data);
  // The NUL is built by count because a "\0" literal would be read as an empty C string.
  reading.body.part_marker = std::string(1, '\0') + std::string(marker) + ':';
  return reading;
}

std::string missing_parts_json(const std::vector<std::size_t>& missing) {
  std::string out = "{\"missing\":[";
  for (std::size_t i = 0; i < missing.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(missing[i]);
  }
  return out + "]}";
}

}  // namespace varqel::framework
