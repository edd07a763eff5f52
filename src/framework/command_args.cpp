/*
 * Turns the JSON text of a call into named arguments and hands them out with type checks. The Args
 * constructor runs a SAX parse in which ArgsReader receives the tokens: ordinary values are built
 * into object_, while arrays under a byte key go byte by byte into bytes_ and never become JSON
 * values. The parse stops when the reader returns false, and the constructor turns the reader's
 * sentence into a CommandError. The accessors then read only those two members and report a wrong
 * type through fail, which throws.
 */
#include "framework/command_args.h"

#include <algorithm>

namespace varqel::framework {

namespace {

using nlohmann::json;

// Builds the top-level object; values under a byte key go into a byte string instead.
class ArgsReader : public nlohmann::json_sax<json> {
 public:
  ArgsReader(const InvokeBody& body, const std::vector<std::string>& byte_keys, json& object,
             std::map<std::string, std::string, std::less<>>& bytes)
      : body_(body), byte_keys_(byte_keys), object_(object), bytes_(bytes) {}

  std::string fault;

  bool null() override { return value(nullptr); }
  bool boolean(bool v) override { return value(v); }
  bool number_integer(number_integer_t v) override {
    if (in_bytes_) return byte(v);
    return value(v);
  }
  bool number_unsigned(number_unsigned_t v) override {
    // Anything above 255 becomes 256 before the cast, so that a huge number cannot turn into a
    // negative long long; byte then refuses it, naming 256.
    if (in_bytes_) return byte(v > 255 ? 256 : static_cast<long long>(v));
    return value(v);
  }
  bool number_float(number_float_t v, const string_t&) override {
    if (in_bytes_) return refuse("invalid type: floating point, expected a byte");
    return value(v);
  }
  bool string(string_t& v) override {
    // Tested before in_bytes_, since a string that stands for a part is a whole byte array and not
    // text.
    if (const std::string* part = body_.part(v)) return byte_part(*part);
    if (in_bytes_) return refuse("invalid type: string, expected a byte");
    return value(std::move(v));
  }
  bool binary(binary_t&) override { return refuse("unexpected binary value"); }

  bool start_object(std::size_t) override {
    if (in_bytes_) return refuse("invalid type: map, expected a byte");
    if (depth_ == 0) {
      ++depth_;
      return true;
    }
    return start_nested(json::object());
  }
  bool end_object() override { return end_container(); }
  bool start_array(std::size_t) override {
    if (in_bytes_) return refuse("invalid type: sequence, expected a byte");
    if (depth_ == 0) return refuse("invalid type: sequence, expected a map");
    // Only a top-level key counts, so an array under the same name inside a nested object stays
    // JSON. depth_ is left alone here, which is why end_array returns early for byte arrays.
    if (depth_ == 1 && is_byte_key(key_)) {
      in_bytes_ = true;
      // Creates the entry as well, so [] reads as empty bytes instead of a missing argument, and a
      // repeated key starts again from nothing.
      bytes_[key_].clear();
      return true;
    }
    return start_nested(json::array());
  }
  bool end_array() override {
    if (in_bytes_) {
      in_bytes_ = false;
      return true;
    }
    return end_container();
  }
  bool key(string_t& k) override {
    // key_ keeps the argument's name while nested objects overwrite pending_key_: at the 1 in
    // {"a":{"b":1}} they are "a" and "b".
    if (depth_ == 1) key_ = k;
    pending_key_ = k;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    return refuse(error.what());
  }

 private:
  bool refuse(std::string why) {
    fault = std::move(why);
    return false;
  }
  // A byte array sent beside the JSON reads as the array of numbers it stands for.
  bool byte_part(const std::string& part) {
    if (in_bytes_) return refuse("invalid type: sequence, expected a byte");
    if (depth_ == 1 && is_byte_key(key_)) {
      bytes_[key_] = part;
      return true;
    }
    json numbers = json::array();
    // The cast makes a byte of 0xFF the number 255, where a signed char would give -1.
    for (const char byte : part) numbers.push_back(static_cast<std::uint8_t>(byte));
    return value(std::move(numbers));
  }
  bool is_byte_key(const std::string& key) const {
    return std::find(byte_keys_.begin(), byte_keys_.end(), key) != byte_keys_.end();
  }
  bool byte(long long v) {
    if (v < 0 || v > 255) return refuse("invalid value: integer `" + std::to_string(v) + "`, expected a byte");
    bytes_[key_] += static_cast<char>(v);
    return true;
  }
  json* place(json v) {
    if (depth_ == 0) {
      refuse("invalid type: expected a map");
      return nullptr;
    }
    if (depth_ == 1) return &(object_[key_] = std::move(v));
    json& parent = *stack_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(v));
      return &parent.back();
    }
    return &(parent[pending_key_] = std::move(v));
  }
  bool value(json v) { return place(std::move(v)) != nullptr; }
  bool start_nested(json container) {
    if (depth_ >= kMaxArgumentNesting) {
      return refuse("the arguments are nested more than " + std::to_string(kMaxArgumentNesting) + " levels deep");
    }
    json* placed = place(std::move(container));
    if (!placed) return false;
    stack_.push_back(placed);
    ++depth_;
    return true;
  }
  bool end_container() {
    --depth_;
    // The top-level object was never pushed: closing a container directly inside it brings depth_
    // from 2 to 1 and pops, while closing the object itself brings depth_ to 0 with the stack
    // already empty.
    if (!stack_.empty() && depth_ >= 1) stack_.pop_back();
    return true;
  }

  const InvokeBody& body_;
  const std::vector<std::string>& byte_keys_;
  json& object_;
  std::map<std::string, std::string, std::less<>>& bytes_;
  // The open nested containers, innermost last. Values are added only to the last one, so an array
  // that grows and moves its elements never moves a container that is still open.
  std::vector<json*> stack_;
  std::string key_;
  std::string pending_key_;
  int depth_ = 0;
  bool in_bytes_ = false;
};

}  // namespace

Args::Args(std::string_view command, const InvokeBody& body, const std::vector<std::string>& byte_keys)
    : command_(command) {
  // A byte payload is the command's (first) byte argument; the others come beside it.
  if (!body.is_json && byte_keys.empty()) {
    throw CommandError("invalid args for command `" + command_ + "`: the call sent bytes where named arguments were expected");
  }
  const std::string& named = body.is_json ? body.data : body.named_args;
  if (!named.empty()) {
    ArgsReader reader(body, byte_keys, object_, bytes_);
    if (!json::sax_parse(named, &reader)) throw CommandError("invalid args for command `" + command_ + "`: " + reader.fault);
  }
  // Set after the parse, so the payload wins over an argument of the same name in named_args.
  if (!body.is_json) bytes_[byte_keys.front()] = body.data;
}

void Args::fail(std::string_view key, std::string_view detail) const {
  throw CommandError("invalid args `" + std::string(key) + "` for command `" + command_ + "`: " + std::string(detail));
}

const nlohmann::json& Args::value(std::string_view key) const {
  // A static null gives the returned reference something lasting to point to. An argument sent as
  // null reads the same as an absent one.
  static const nlohmann::json null_value;
  auto it = object_.find(key);
  return it == object_.end() ? null_value : *it;
}

std::optional<std::string> Args::optional_text(std::string_view key) const {
  const auto& v = value(key);
  if (v.is_null()) return std::nullopt;
  if (!v.is_string()) fail(key, "invalid type: " + std::string(v.type_name()) + ", expected a string");
  return v.get<std::string>();
}

std::string Args::text(std::string_view key) const {
  auto v = optional_text(key);
  if (!v) fail(key, "command " + command_ + " missing required key " + std::string(key));
  return *v;
}

bool Args::flag(std::string_view key, bool fallback) const {
  const auto& v = value(key);
  if (v.is_null()) return fallback;
  if (!v.is_boolean()) fail(key, "invalid type: " + std::string(v.type_name()) + ", expected a boolean");
  return v.get<bool>();
}

std::vector<std::string> Args::text_list(std::string_view key) const {
  const auto& v = value(key);
  if (v.is_null()) fail(key, "command " + command_ + " missing required key " + std::string(key));
  if (!v.is_array() || !std::all_of(v.begin(), v.end(), [](const nlohmann::json& item) { return item.is_string(); })) {
    fail(key, "invalid type: " + std::string(v.type_name()) + ", expected a list of strings");
  }
  return v.get<std::vector<std::string>>();
}

std::string Args::bytes(std::string_view key) const {
  auto it = bytes_.find(key);
  if (it != bytes_.end()) return it->second;
  // Reached when no bytes were read for the key. An array whose key was not among byte_keys lies
  // in object_ and is refused here, even if it holds only small integers.
  const auto& v = value(key);
  if (v.is_null()) fail(key, "command " + command_ + " missing required key " + std::string(key));
  fail(key, "invalid type: " + std::string(v.type_name()) + ", expected a list of bytes");
}

}  // namespace varqel::framework
