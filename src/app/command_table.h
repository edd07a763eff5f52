// The declarations of the program's commands: name, arguments, window permission and body.
#pragma once

#include <span>
#include <string_view>

#include "app/command_arguments.h"
#include "framework/command_declaration.h"

namespace varqel::app {

using CommandDeclaration = framework::CommandDeclaration<CommandBody>;

// The command of that exact name (case-sensitive), or null. Allocates nothing.
const CommandDeclaration* find_command(std::string_view name) noexcept;

std::span<const CommandDeclaration> command_table() noexcept;

}  // namespace varqel::app
