/*
 * Finds a category by scanning the fixed table; the pointer returned stays valid throughout the
 * run.
 */
#include "userwords/word_categories.h"

namespace varqel::userwords {

const WordCategory* find_word_category(std::string_view name) {
  for (const WordCategory& category : word_categories) {
    if (name == category.id || name == category.alias) return &category;
  }
  return nullptr;
}

}  // namespace varqel::userwords
