// One call from the page to the host, as the transport hands it over, and its answer.
#pragma once

#include <charconv>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varqel::framework {

// The argument body: JSON text, or raw bytes when the page sent a byte payload.
struct InvokeBody {
  bool is_json = true;
  std::string data;
  // With a byte payload, the call's other named arguments as JSON text (empty when none):
  // lets a framework command take a large file without spelling it out as numbers.
  std::string named_args{};
  // Byte arrays of the JSON arguments, carried beside them as raw binary: a JSON string
  // `part_marker` + index stands for parts[index] (see byte_parts.h).
  std::string part_marker{};
  std::vector<std::shared_ptr<const std::string>> parts{};

  // The bytes a JSON string stands for, or null when it is plain text.
  const std::string* part(std::string_view text) const {
    if (part_marker.empty() || !text.starts_with(part_marker)) return nullptr;
    const std::string_view index_text = text.substr(part_marker.size());
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(index_text.data(), index_text.data() + index_text.size(), index);
    if (error != std::errc() || end != index_text.data() + index_text.size() || index >= parts.size()) return nullptr;
    return parts[index].get();
  }
};

// Arguments nested deeper than this are refused as soon as the reader gets there: nothing
// the program sends comes near it, and a body of millions of brackets must not be walked.
inline constexpr int kMaxArgumentNesting = 64;

// One answer to a page call.
struct InvokeAnswer {
  enum class Kind { Json, Bytes, Error };
  Kind kind = Kind::Json;
  // Json: serialised JSON text; Bytes: the raw bytes; Error: the sentence (sent as one JSON string).
  std::string body;

  static InvokeAnswer json(std::string text) { return {Kind::Json, std::move(text)}; }
  static InvokeAnswer bytes(std::string raw) { return {Kind::Bytes, std::move(raw)}; }
  static InvokeAnswer error(std::string sentence) { return {Kind::Error, std::move(sentence)}; }
};

// Answers the page's pending call exactly once. May be called from any thread: the
// transport finishes the request on the main thread.
using Reply = std::function<void(InvokeAnswer)>;

struct InvokeRequest {
  std::string command;
  InvokeBody body;
  Reply reply;
};

// Takes the whole request; answers false when the command name is unknown (the transport
// then rejects the call with "Command {} not found").
using InvokeHandler = std::function<bool(InvokeRequest&&)>;

}  // namespace varqel::framework
