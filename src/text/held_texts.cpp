#include "text/held_texts.h"

#include <utility>

namespace varqel::text {

namespace {

using namespace std::chrono_literals;

// Room for the images of many calls at once, well short of what the program can spare.
constexpr std::size_t program_byte_limit = 256u << 20;
// The host waits at most a minute for the page's answer to an automation call, counted from
// before the page made the text: after that the call has ended and nothing can take it.
constexpr auto program_lifetime = 60s;

}  // namespace

HeldTexts::HeldTexts(std::size_t byte_limit, std::chrono::milliseconds lifetime,
                     std::function<Clock::time_point()> now)
    : byte_limit_(byte_limit), lifetime_(lifetime), now_(std::move(now)) {}

void HeldTexts::let_go_of_expired(Clock::time_point now) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.until > now) {
      ++it;
      continue;
    }
    bytes_held_ -= it->second.text.size();
    it = entries_.erase(it);
  }
}

std::optional<std::string> HeldTexts::hold(std::string text) {
  const Clock::time_point now = now_();
  std::lock_guard lock(mutex_);
  let_go_of_expired(now);
  if (text.size() > byte_limit_ - bytes_held_) return std::nullopt;
  std::string name = "held-" + std::to_string(next_number_++);
  bytes_held_ += text.size();
  entries_.emplace(name, Entry{std::move(text), now + lifetime_});
  return name;
}

std::optional<std::string> HeldTexts::take(std::string_view name) {
  const Clock::time_point now = now_();
  std::lock_guard lock(mutex_);
  let_go_of_expired(now);
  const auto found = entries_.find(name);
  if (found == entries_.end()) return std::nullopt;
  std::string text = std::move(found->second.text);
  bytes_held_ -= text.size();
  entries_.erase(found);
  return text;
}

std::size_t HeldTexts::bytes_held() const {
  std::lock_guard lock(mutex_);
  return bytes_held_;
}

HeldTexts& program_held_texts() {
  static HeldTexts texts(program_byte_limit, program_lifetime);
  return texts;
}

}  // namespace varqel::text
