// Large texts the host keeps for the page between two of its calls, so that they need not
// cross to the page and back: one command holds a text and answers its name, a later one
// takes it by that name. Each text is taken once. Any number may be held at once; what they
// hold together is bounded in bytes, and a text nobody can take any more (its lifetime is
// over) is let go. A text is never let go because others arrived.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace varqel::text {

class HeldTexts {
 public:
  using Clock = std::chrono::steady_clock;

  // Holds at most `byte_limit` bytes of text at once, each text for at most `lifetime`
  // (on the clock `now`).
  HeldTexts(std::size_t byte_limit, std::chrono::milliseconds lifetime,
            std::function<Clock::time_point()> now = &Clock::now);

  // Keeps `text` and answers the name it is taken by; nothing when it does not fit beside
  // the texts already held.
  std::optional<std::string> hold(std::string text);

  // The text held under `name`, which is then no longer held; nothing for a name not held.
  std::optional<std::string> take(std::string_view name);

  std::size_t bytes_held() const;

 private:
  struct Entry {
    std::string text;
    Clock::time_point until;
  };

  void let_go_of_expired(Clock::time_point now);

  const std::size_t byte_limit_;
  const std::chrono::milliseconds lifetime_;
  const std::function<Clock::time_point()> now_;
  mutable std::mutex mutex_;
  std::uint64_t next_number_ = 1;
  std::size_t bytes_held_ = 0;
  std::map<std::string, Entry, std::less<>> entries_;
};

// The program's one store. It holds the outline paths of the images that automation calls
// render until the page's answer takes them.
HeldTexts& program_held_texts();

// What layout_text answers when the program's store has no room for a text.
inline constexpr std::string_view no_room_to_hold =
    "Too many rendered images are waiting to be answered at once; try again when the calls under way have been "
    "answered.";

}  // namespace varqel::text
