#include "framework/display_text.h"

#include "text/utf8.h"

namespace varqel::framework {

std::string shown_text(std::string_view text, std::size_t max_characters) {
  const std::string_view kept = text::first_scalars(text, max_characters);
  if (kept.size() == text.size()) return std::string(text);
  return std::string(kept) + "…";
}

}  // namespace varqel::framework
