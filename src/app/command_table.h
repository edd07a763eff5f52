// The declarations of the program's 34 commands: name, arguments, thread and body.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "app/command_arguments.h"

namespace varqel::app {

enum class Runs : std::uint8_t {
  Main,   // to its end on the calling thread
  Async,  // as a task on the worker pool; arguments are decoded there too
};

inline constexpr std::size_t max_command_arguments = 8;

struct CommandDeclaration {
  std::string_view name;
  std::array<ArgumentSpec, max_command_arguments> argument_storage{};
  std::size_t argument_count = 0;
  Runs runs = Runs::Main;
  CommandBody body;  // no call: the command is not available in this build yet

  constexpr CommandDeclaration(std::string_view command_name, std::initializer_list<ArgumentSpec> arguments,
                               Runs runs_on, CommandBody command_body = {})
      : name(command_name), argument_count(arguments.size()), runs(runs_on), body(command_body) {
    if (arguments.size() > max_command_arguments) throw "too many arguments for one command";
    std::size_t i = 0;
    for (const ArgumentSpec& spec : arguments) argument_storage[i++] = spec;
  }

  constexpr std::span<const ArgumentSpec> arguments() const { return {argument_storage.data(), argument_count}; }
};

// Builders for the argument lists of the table.
namespace arg {
constexpr ArgumentSpec text(std::string_view key) { return {key, ArgumentType::Text}; }
constexpr ArgumentSpec optional_text(std::string_view key) { return {key, ArgumentType::OptionalText}; }
constexpr ArgumentSpec bytes(std::string_view key) { return {key, ArgumentType::Bytes}; }
constexpr ArgumentSpec text_list(std::string_view key) { return {key, ArgumentType::TextList}; }
constexpr ArgumentSpec number(std::string_view key) { return {key, ArgumentType::Number}; }
constexpr ArgumentSpec optional_number(std::string_view key) { return {key, ArgumentType::OptionalNumber}; }
constexpr ArgumentSpec flag(std::string_view key) { return {key, ArgumentType::Flag}; }
constexpr ArgumentSpec u16(std::string_view key) { return {key, ArgumentType::U16}; }
constexpr ArgumentSpec u32(std::string_view key) { return {key, ArgumentType::U32}; }
constexpr ArgumentSpec u64(std::string_view key) { return {key, ArgumentType::U64}; }
constexpr ArgumentSpec any_json(std::string_view key) { return {key, ArgumentType::AnyJson}; }
}  // namespace arg

// The command of that exact name (case-sensitive), or null. Allocates nothing.
const CommandDeclaration* find_command(std::string_view name) noexcept;

std::span<const CommandDeclaration> command_table() noexcept;

}  // namespace varqel::app
