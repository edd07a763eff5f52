// One category's word list on disk: read leniently in whatever form a person saved it,
// written in one normalised form.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varqel::userwords {

// The words of list file bytes: UTF-16 (either order, by its byte-order mark) or UTF-8 with
// or without a mark; bad sequences become U+FFFD. Each line is trimmed of white space and
// empty lines are dropped; file order and duplicates are kept.
std::vector<std::string> words_of_list_bytes(std::string_view bytes);

// The words of the file; a missing or unreadable file is an empty list.
std::vector<std::string> read_word_list(const std::filesystem::path& path);

// Like read_word_list, but answers the system's error number when the file exists and
// cannot be read, so that a rewrite never replaces words it could not see.
std::optional<int> read_existing_word_list(const std::filesystem::path& path, std::vector<std::string>& words);

// UTF-8 without a mark, every word followed by CR LF.
std::string written_word_list(const std::vector<std::string>& words);

}  // namespace varqel::userwords
