// Large texts the host keeps for the page between two of its calls, so that they need not
// cross to the page and back: one command holds a text and answers its name, a later one
// takes it by that name. Each text is taken once; the oldest is let go when the store is full.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace varqel::text {

class HeldTexts {
 public:
  explicit HeldTexts(std::size_t capacity);

  // Keeps `text` and answers the name it is taken by.
  std::string hold(std::string text);

  // The text held under `name`, which is then no longer held; nothing for a name not held.
  std::optional<std::string> take(std::string_view name);

  std::size_t size() const;

 private:
  struct Entry {
    std::string name;
    std::string text;
  };

  const std::size_t capacity_;
  mutable std::mutex mutex_;
  std::uint64_t next_number_ = 1;
  std::deque<Entry> entries_;  // oldest first
};

// The program's one store. Few entries: a text waits only for the page's next call.
HeldTexts& program_held_texts();

}  // namespace varqel::text
