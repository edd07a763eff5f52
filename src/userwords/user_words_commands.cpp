/*
 * Lists the user's words, adds a word to a list and opens the folder that holds the lists. Each
 * command asks word_lists_folder for the place and passes its sentence on as an error when there
 * is none. Adding reads a whole list, appends and writes the whole list back, so a FolderLock is
 * held from before the read until after the save.
 */
#include "userwords/user_words_commands.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "documents/file_io.h"
#include "platform/program_starter.h"
#include "text/utf8.h"
#include "text/white_space.h"
#include "userwords/word_categories.h"
#include "userwords/word_list_file.h"
#include "userwords/word_lists_folder.h"

namespace varqel::userwords {
namespace {

using framework::InvokeAnswer;

// Paths and words may hold bytes that are not UTF-8: those are written as U+FFFD.
std::string json_text(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool is_single_word(std::string_view word) {
  if (word.empty()) return false;
  for (std::size_t at = 0; at < word.size();) {
    const text::DecodedChar decoded = text::decode_utf8_at(word, at);
    const char32_t c = decoded.value;
    // Below 0x21 lie the ASCII controls and the space, and 0x7F to 0x9F are DEL and the C1
    // controls. The zero-width non-joiner U+200C is none of these and passes.
    if (c < 0x21 || (c >= 0x7F && c <= 0x9F) || text::is_white_space(c)) return false;
    at += decoded.length;
  }
  return true;
}

// Holds an exclusive lock on the folder while a list is read and rewritten, so that two
// running copies of the program never drop each other's words.
class FolderLock {
 public:
  // Without O_CLOEXEC a started program could inherit the descriptor and keep the lock after this
  // object has closed its own.
  explicit FolderLock(const std::filesystem::path& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ >= 0) {
      // A signal can interrupt the wait, so the call is repeated. Each object opens the folder
      // anew, so two calls inside one process also wait for each other.
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  // A copy would close the same descriptor twice.
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

InvokeAnswer could_not_save(const std::filesystem::path& file, int error_number) {
  return InvokeAnswer::error("Could not save " + file.string() + ": " + documents::system_error_text(error_number));
}

}  // namespace

InvokeAnswer list_user_words() {
  const auto folder = word_lists_folder();
  if (const auto* sentence = std::get_if<std::string>(&folder)) return InvokeAnswer::error(*sentence);
  const auto& path = std::get<std::filesystem::path>(folder);
  nlohmann::ordered_json answer;
  for (const WordCategory& category : word_categories) {
    // A missing or unreadable list shows as an empty array.
    answer[std::string(category.id)] = read_word_list(path / category.file);
  }
  answer["folder"] = path.string();
  return InvokeAnswer::json(json_text(answer));
}

InvokeAnswer add_user_word(std::string category_name, std::string word_given) {
  const std::string word(text::trim_white_space(word_given));
  // Checked before the folder lookup, because that lookup may create a folder and a probe file.
  if (!is_single_word(word)) return InvokeAnswer::error("Only a single word can be added.");

  const auto folder = word_lists_folder();
  if (const auto* sentence = std::get_if<std::string>(&folder)) return InvokeAnswer::error(*sentence);
  const WordCategory* category = find_word_category(category_name);
  if (category == nullptr) return InvokeAnswer::error("Unknown word category \"" + category_name + "\".");

  const auto& path = std::get<std::filesystem::path>(folder);
  const std::filesystem::path file = path / category->file;
  // Held until the function returns, early returns included. The lock is on the folder, as the
  // list file may not exist yet.
  const FolderLock lock(path);
  std::vector<std::string> words;
  // A list that is there but cannot be read is left alone rather than replaced by one word.
  if (const std::optional<int> unreadable = read_existing_word_list(file, words)) return could_not_save(file, *unreadable);
  // Compared byte for byte, so Cat and cat are two words. A word already there leaves the file
  // unwritten.
  if (std::ranges::find(words, word) != words.end()) return InvokeAnswer::json("null");
  words.push_back(word);
  // The whole list is written in the normalised form, so a UTF-16 file becomes UTF-8 here and its
  // blank lines go.
  if (const auto failure = documents::save_file_atomically(file.string(), written_word_list(words))) {
    return could_not_save(file, failure->error_number);
  }
  return InvokeAnswer::json("null");
}

InvokeAnswer open_user_words_folder() {
  const auto folder = word_lists_folder();
  if (const auto* sentence = std::get_if<std::string>(&folder)) return InvokeAnswer::error(*sentence);
  const std::string path = std::get<std::filesystem::path>(folder).string();
  if (const auto reason = platform::start_program("xdg-open", {path})) {
    return InvokeAnswer::error("Could not open " + path + ": " + *reason);
  }
  return InvokeAnswer::json("null");
}

}  // namespace varqel::userwords
