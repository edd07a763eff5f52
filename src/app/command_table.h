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

inline constexpr std::size_t max_command_arguments = 9;

struct CommandDeclaration {
  std::string_view name;
  std::array<ArgumentDeclaration, max_command_arguments> argument_storage{};
  std::size_t argument_count = 0;
  Runs runs = Runs::Main;
  CommandBody body;  // no call: the command is not available in this build yet

  constexpr CommandDeclaration(std::string_view command_name, std::initializer_list<ArgumentDeclaration> arguments,
                               Runs runs_on, CommandBody command_body = {})
      : name(command_name), argument_count(arguments.size()), runs(runs_on), body(command_body) {
    if (arguments.size() > max_command_arguments) throw "too many arguments for one command";
    std::size_t i = 0;
    for (const ArgumentDeclaration& argument : arguments) argument_storage[i++] = argument;
  }

  constexpr std::span<const ArgumentDeclaration> arguments() const { return {argument_storage.data(), argument_count}; }
};

// Builders for the argument lists of the table.
namespace arg {
constexpr ArgumentDeclaration text(std::string_view key) { return {key, ArgumentType::Text}; }
constexpr ArgumentDeclaration optional_text(std::string_view key) { return {key, ArgumentType::OptionalText}; }
constexpr ArgumentDeclaration bytes(std::string_view key) { return {key, ArgumentType::Bytes}; }
constexpr ArgumentDeclaration text_list(std::string_view key) { return {key, ArgumentType::TextList}; }
constexpr ArgumentDeclaration number(std::string_view key) { return {key, ArgumentType::Number}; }
constexpr ArgumentDeclaration optional_number(std::string_view key) { return {key, ArgumentType::OptionalNumber}; }
constexpr ArgumentDeclaration flag(std::string_view key) { return {key, ArgumentType::Flag}; }
constexpr ArgumentDeclaration u16(std::string_view key) { return {key, ArgumentType::U16}; }
constexpr ArgumentDeclaration u32(std::string_view key) { return {key, ArgumentType::U32}; }
constexpr ArgumentDeclaration u64(std::string_view key) { return {key, ArgumentType::U64}; }
constexpr ArgumentDeclaration any_json(std::string_view key) { return {key, ArgumentType::AnyJson}; }
constexpr ArgumentDeclaration optional_u32_list(std::string_view key) { return {key, ArgumentType::OptionalU32List}; }
}  // namespace arg

// The command of that exact name (case-sensitive), or null. Allocates nothing.
const CommandDeclaration* find_command(std::string_view name) noexcept;

std::span<const CommandDeclaration> command_table() noexcept;

}  // namespace varqel::app
