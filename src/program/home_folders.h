// The program's own folders beside the executable and under HOME (settings file, fonts, word
// lists, error log), worked out afresh at every call; none of these creates a folder. The
// folders the page's file access is scoped to are in platform/folders.h.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

namespace varqel::program {

// The folder that holds the executable (a portable copy keeps its files beside it).
std::optional<std::filesystem::path> portable_program_folder();

// HOME/Library/Application Support/VarqelMultiplatform.
std::optional<std::filesystem::path> app_support_folder();

// XDG_CONFIG_HOME when set and not empty, else HOME/Library/Application Support.
std::optional<std::filesystem::path> user_config_folder();

// The executable's folder written into `buffer` (a C string); false when it cannot be had.
// Safe inside a signal handler.
bool read_program_folder(char* buffer, std::size_t capacity) noexcept;

// An environment variable's value, or null when unset. Reads the environment without a
// lock, so it is safe inside a signal handler.
const char* environment_value(const char* name) noexcept;

}  // namespace varqel::program
