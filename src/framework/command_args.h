// The named arguments of one framework command. Byte arrays are read straight into a byte
// string while the JSON is parsed, so a large file does not become millions of JSON values.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/invoke.h"

namespace varqel::framework {

// A refusal or failure of a framework command; the message is the sentence the page gets.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Args {
 public:
  // `byte_keys` name the arguments that hold bytes (arrays of integers 0 to 255, or, for the
  // first, the call's byte payload). Throws CommandError when the body is not a JSON object
  // or a byte array holds anything else.
  Args(std::string_view command, const InvokeBody& body, const std::vector<std::string>& byte_keys = {});

  std::string text(std::string_view key) const;
  std::optional<std::string> optional_text(std::string_view key) const;
  bool flag(std::string_view key, bool fallback) const;
  std::vector<std::string> text_list(std::string_view key) const;
  std::string bytes(std::string_view key) const;
  // Any JSON value (null when absent), for arguments with a structure of their own.
  const nlohmann::json& value(std::string_view key) const;

  [[noreturn]] void fail(std::string_view key, std::string_view detail) const;

 private:
  std::string command_;
  nlohmann::json object_ = nlohmann::json::object();
  std::map<std::string, std::string, std::less<>> bytes_;
};

}  // namespace varqel::framework
