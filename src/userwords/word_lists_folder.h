// Where the user's word lists live, chosen afresh at every call.
#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace varqel::userwords {

inline constexpr char no_folder_sentence[] = "No folder could be found for the word lists.";

// Creates the folder (and its parents) and writes then removes ".write-test" in it.
bool folder_is_writable(const std::filesystem::path& folder);

// The program folder when it already holds an Urdu list or is writable, else the application
// folder when writable; otherwise the sentence above.
std::variant<std::filesystem::path, std::string> word_lists_folder();

}  // namespace varqel::userwords
