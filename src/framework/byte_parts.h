// Byte arrays of a call's arguments, carried beside its JSON as raw binary. A large part may
// name its content by key alone when the host already holds it (a font sent with every
// layout call crosses once per run).
//
// The call's Varqel-Parts header reads "<marker>;<JSON length>;<part>,<part>…" where each part
// is "<length>" (its bytes follow), "<length>:<key>" (its bytes follow; keep them under the
// key) or "=<key>" (the bytes kept under that key). The body is the JSON text, then the bytes
// of the parts sent, in order. In the JSON, the string "\0<marker>:<index>" stands for a part.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/invoke.h"

namespace varqel::framework {

inline constexpr std::string_view parts_content_type = "application/x-varqel-parts";

// The key of a content: the hex SHA-256 of its bytes.
std::string content_key(std::string_view bytes);

// The parts kept between calls, the least recently used forgotten first. Main thread only.
class BytePartStore {
 public:
  static constexpr std::size_t kMaxParts = 16;
  static constexpr std::size_t kMaxBytes = std::size_t{256} << 20;

  std::shared_ptr<const std::string> find(std::string_view key);
  void keep(std::string key, std::shared_ptr<const std::string> bytes);

 private:
  std::list<std::pair<std::string, std::shared_ptr<const std::string>>> parts_;  // most recent first
  std::size_t bytes_ = 0;
};

struct PartsReading {
  InvokeBody body;                   // when ok()
  std::vector<std::size_t> missing;  // indices of parts named by a key the store lacks
  std::string error;                 // the sentence refusing a malformed call
  bool ok() const { return missing.empty() && error.empty(); }
};

// Splits a call's body by its Varqel-Parts header, taking the parts named by key from the
// store and keeping there the keyed parts that came with the call (after checking their key).
PartsReading read_parts(std::string_view header, std::string data, BytePartStore& store);

// The answer listing the missing parts, which the page then sends with their bytes.
std::string missing_parts_json(const std::vector<std::size_t>& missing);

}  // namespace varqel::framework
