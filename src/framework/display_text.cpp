/*
 * Guards what is shown on screen: one function throws when a call's arguments are too large, the
 * other shortens a text and marks the cut.
 */
#include "framework/display_text.h"

#include "framework/arguments.h"
#include "text/utf8.h"

namespace varqel::framework {

void refuse_oversized_arguments(std::string_view command, std::size_t body_bytes, std::size_t max_bytes) {
  if (body_bytes <= max_bytes) return;
  throw CommandError("The arguments of " + std::string(command) + " are larger than " +
                     std::to_string(max_bytes / (1024 * 1024)) + " MB.");
}

std::string shown_text(std::string_view text, std::size_t max_characters) {
  const std::string_view kept = text::first_scalars(text, max_characters);
  // Equal sizes mean nothing was cut, so no mark is added.
  if (kept.size() == text.size()) return std::string(text);
  return std::string(kept) + "…";
}

}  // namespace varqel::framework
