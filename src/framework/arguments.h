// The named arguments of a command: how a command declares them, the one reader that takes
// them from the page's request body, and the refusal sentences of that reader.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/invoke.h"

namespace varqel::framework {

// A refusal or failure of a command; the message is the sentence the page gets.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The kinds of argument a command takes, and the value each decodes to:
// Text std::string, OptionalText std::optional<std::string>, Bytes std::vector<std::uint8_t>,
// TextList std::vector<std::string>, Number float, OptionalNumber std::optional<float>,
// Flag bool, U16/U32/U64 std::uint64_t, AnyJson nlohmann::json, and for the framework's own
// commands OptionalFlag, OptionalTextList, OptionalAnyJson (absent or null: none) and I64
// std::int64_t; OptionalU32List std::optional<std::vector<std::uint32_t>>.
enum class ArgumentType : std::uint8_t {
  Text, OptionalText, Bytes, TextList, Number, OptionalNumber, Flag, U16, U32, U64, AnyJson,
  OptionalFlag, OptionalTextList, OptionalAnyJson, I64, OptionalU32List
};

struct ArgumentDeclaration {
  std::string_view key;  // camelCase, as the page sends it
  ArgumentType type;
  // Bytes, or any JSON value, that may also come as the call's whole body, the other arguments
  // then beside it (a large file is sent as it is, not spelt out as numbers). An any-JSON value
  // sent so is its JSON text, passed on unread as a binary value for the command to read once.
  bool byte_payload = false;
};

// The kind's name in the command catalogue the host writes for the page's tests.
constexpr std::string_view argument_type_name(ArgumentType type) {
  switch (type) {
    case ArgumentType::Text: return "text";
    case ArgumentType::OptionalText: return "optional text";
    case ArgumentType::Bytes: return "bytes";
    case ArgumentType::TextList: return "text list";
    case ArgumentType::Number: return "number";
    case ArgumentType::OptionalNumber: return "optional number";
    case ArgumentType::Flag: return "flag";
    case ArgumentType::U16: return "u16";
    case ArgumentType::U32: return "u32";
    case ArgumentType::U64: return "u64";
    case ArgumentType::AnyJson: return "any JSON";
    case ArgumentType::OptionalFlag: return "optional flag";
    case ArgumentType::OptionalTextList: return "optional text list";
    case ArgumentType::OptionalAnyJson: return "optional any JSON";
    case ArgumentType::I64: return "i64";
    case ArgumentType::OptionalU32List: return "optional u32 list";
  }
  return "unknown";
}

constexpr bool is_optional(ArgumentType type) {
  return type == ArgumentType::OptionalText || type == ArgumentType::OptionalNumber ||
         type == ArgumentType::OptionalFlag || type == ArgumentType::OptionalTextList ||
         type == ArgumentType::OptionalAnyJson || type == ArgumentType::OptionalU32List;
}

// Builders for argument lists.
namespace arg {
constexpr ArgumentDeclaration text(std::string_view key) { return {key, ArgumentType::Text}; }
constexpr ArgumentDeclaration optional_text(std::string_view key) { return {key, ArgumentType::OptionalText}; }
constexpr ArgumentDeclaration bytes(std::string_view key) { return {key, ArgumentType::Bytes}; }
constexpr ArgumentDeclaration byte_payload(std::string_view key) { return {key, ArgumentType::Bytes, true}; }
constexpr ArgumentDeclaration json_payload(std::string_view key) { return {key, ArgumentType::AnyJson, true}; }
constexpr ArgumentDeclaration text_list(std::string_view key) { return {key, ArgumentType::TextList}; }
constexpr ArgumentDeclaration optional_text_list(std::string_view key) { return {key, ArgumentType::OptionalTextList}; }
constexpr ArgumentDeclaration number(std::string_view key) { return {key, ArgumentType::Number}; }
constexpr ArgumentDeclaration optional_number(std::string_view key) { return {key, ArgumentType::OptionalNumber}; }
constexpr ArgumentDeclaration flag(std::string_view key) { return {key, ArgumentType::Flag}; }
constexpr ArgumentDeclaration optional_flag(std::string_view key) { return {key, ArgumentType::OptionalFlag}; }
constexpr ArgumentDeclaration u16(std::string_view key) { return {key, ArgumentType::U16}; }
constexpr ArgumentDeclaration u32(std::string_view key) { return {key, ArgumentType::U32}; }
constexpr ArgumentDeclaration u64(std::string_view key) { return {key, ArgumentType::U64}; }
constexpr ArgumentDeclaration i64(std::string_view key) { return {key, ArgumentType::I64}; }
constexpr ArgumentDeclaration any_json(std::string_view key) { return {key, ArgumentType::AnyJson}; }
constexpr ArgumentDeclaration optional_any_json(std::string_view key) { return {key, ArgumentType::OptionalAnyJson}; }
constexpr ArgumentDeclaration optional_u32_list(std::string_view key) { return {key, ArgumentType::OptionalU32List}; }
}  // namespace arg

// One decoded argument; std::monostate stands for an optional argument that was not given.
using ArgumentValue = std::variant<std::monostate, std::string, std::vector<std::uint8_t>, std::vector<std::string>,
                                   float, bool, std::uint64_t, nlohmann::json, std::int64_t,
                                   std::vector<std::uint32_t>>;

// The values in declaration order, or the sentence refusing the call
// ("invalid args `{key}` for command `{command}`: {detail}").
struct DecodedArguments {
  std::vector<ArgumentValue> values;
  std::string error;
  bool ok() const { return error.empty(); }
};

// Reads the body in one pass: byte arrays go straight into their buffers, keys the command
// does not name are skipped, and the first failing key in declaration order decides.
DecodedArguments decode_arguments(std::string_view command, std::span<const ArgumentDeclaration> arguments,
                                  const InvokeBody& body);

// "invalid args `{key}` for command `{command}`: {detail}"
std::string invalid_args(std::string_view key, std::string_view command, std::string_view detail);

// Decoded arguments looked up by their key, for commands that read them as they go.
class Arguments {
 public:
  // Throws CommandError with the refusal sentence when the body does not fit the declaration.
  Arguments(std::string_view command, std::span<const ArgumentDeclaration> declared, const InvokeBody& body);

  const std::string& command() const { return command_; }
  const std::string& text(std::string_view key) const { return get<std::string>(key); }
  std::optional<std::string> optional_text(std::string_view key) const { return optional<std::string>(key); }
  bool flag(std::string_view key, bool fallback) const { return optional<bool>(key).value_or(fallback); }
  std::optional<std::vector<std::string>> optional_text_list(std::string_view key) const {
    return optional<std::vector<std::string>>(key);
  }
  const std::vector<std::string>& text_list(std::string_view key) const { return get<std::vector<std::string>>(key); }
  const std::vector<std::uint8_t>& bytes(std::string_view key) const { return get<std::vector<std::uint8_t>>(key); }
  std::int64_t integer(std::string_view key) const { return get<std::int64_t>(key); }
  // Any JSON value; null when an optional one was not given.
  const nlohmann::json& json(std::string_view key) const;

  // Refuses the call naming the argument: "invalid args `{key}` for command `{command}`: {detail}".
  [[noreturn]] void fail(std::string_view key, std::string_view detail) const;

 private:
  const ArgumentValue& value(std::string_view key) const;
  template <class T>
  const T& get(std::string_view key) const {
    return std::get<T>(value(key));
  }
  template <class T>
  std::optional<T> optional(std::string_view key) const {
    const ArgumentValue& found = value(key);
    if (std::holds_alternative<std::monostate>(found)) return std::nullopt;
    return std::get<T>(found);
  }

  std::string command_;
  std::span<const ArgumentDeclaration> declared_;
  std::vector<ArgumentValue> values_;
};

}  // namespace varqel::framework
