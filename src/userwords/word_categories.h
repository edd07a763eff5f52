// The four word lists: three of Urdu words by kind, one of English words.
#pragma once

#include <array>
#include <string_view>

namespace varqel::userwords {

struct WordCategory {
  std::string_view id;     // also the key of the listing
  std::string_view alias;  // the English name the page may send instead
  std::string_view file;
  bool urdu;
};

// In the order of listing and of uploading.
inline constexpr std::array<WordCategory, 4> word_categories{{
    {"isam", "noun", "isam.txt", true},
    {"fale", "verb", "fale.txt", true},
    {"namaloom", "unknown", "namaloom.txt", true},
    {"english", "english", "english.txt", false},
}};

// The category of that exact name or alias (byte for byte), or null.
const WordCategory* find_word_category(std::string_view name);

}  // namespace varqel::userwords
