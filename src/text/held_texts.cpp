#include "text/held_texts.h"

#include <algorithm>
#include <utility>

namespace varqel::text {

namespace {

// A text is taken by the call that follows the one holding it; a few calls may run at once.
constexpr std::size_t program_capacity = 4;

}  // namespace

HeldTexts::HeldTexts(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

std::string HeldTexts::hold(std::string text) {
  std::lock_guard lock(mutex_);
  std::string name = "held-" + std::to_string(next_number_++);
  if (entries_.size() >= capacity_) entries_.pop_front();
  entries_.push_back({name, std::move(text)});
  return name;
}

std::optional<std::string> HeldTexts::take(std::string_view name) {
  std::lock_guard lock(mutex_);
  const auto found = std::ranges::find(entries_, name, &Entry::name);
  if (found == entries_.end()) return std::nullopt;
  std::string text = std::move(found->text);
  entries_.erase(found);
  return text;
}

std::size_t HeldTexts::size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

HeldTexts& program_held_texts() {
  static HeldTexts texts(program_capacity);
  return texts;
}

}  // namespace varqel::text
