// How every command the page may call is declared, once: its name, its arguments in the
// order they are decoded, what the calling window needs to call it, and its body.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "framework/arguments.h"

namespace varqel::framework {

// What the window whose page calls a command must hold. The program's own commands any
// window of ours may call; a framework command ("plugin:…") only when the capability bound
// to that window grants it by name.
enum class WindowPermission : std::uint8_t { Always, Granted };

// How a command's answer reaches the page: a JSON value, or raw bytes (a file read whole).
enum class AnswerKind : std::uint8_t { Json, Bytes };

inline constexpr std::size_t kMaxCommandArguments = 12;

template <class Body>
struct CommandDeclaration {
  std::string_view name;
  std::array<ArgumentDeclaration, kMaxCommandArguments> argument_storage{};
  std::size_t argument_count = 0;
  WindowPermission permission = WindowPermission::Always;
  Body body;
  AnswerKind answer = AnswerKind::Json;

  constexpr CommandDeclaration(std::string_view command_name, std::initializer_list<ArgumentDeclaration> arguments,
                               WindowPermission needs, Body command_body = {}, AnswerKind answers = AnswerKind::Json)
      : name(command_name), argument_count(arguments.size()), permission(needs), body(command_body), answer(answers) {
    if (arguments.size() > kMaxCommandArguments) throw "too many arguments for one command";
    std::size_t i = 0;
    for (const ArgumentDeclaration& argument : arguments) argument_storage[i++] = argument;
  }

  constexpr std::span<const ArgumentDeclaration> arguments() const { return {argument_storage.data(), argument_count}; }
};

}  // namespace varqel::framework
