/*
 * Checks request arguments before work starts. An empty optional means accepted, and a string is
 * the finished refusal sentence.
 */
#include "shaping/request_limits.h"

#include <cmath>

#include "shaping/number_text.h"

namespace varqel::shaping {

std::optional<std::string> refuse_long_text(std::string_view text, std::string_view doing) {
  // The limit itself passes: 65,536 bytes are accepted and 65,537 refused.
  if (text.size() <= kMaxTextBytes) return std::nullopt;
  return "The text to " + std::string(doing) + " is larger than " + std::to_string(kMaxTextBytes / 1024) + " KB.";
}

std::optional<std::string> refuse_number(std::string_view command, std::string_view key, float value, float limit) {
  if (std::isfinite(value) && std::fabs(value) <= limit) return std::nullopt;
  std::string sentence = "invalid args `";
  sentence.append(key).append("` for command `").append(command).append("`: invalid value: ");
  if (std::isfinite(value)) append_json_number(sentence, value);
  else sentence += value > 0 ? "inf" : value < 0 ? "-inf" : "NaN";
  // Cast to an integer because std::to_string of a float would print 10000 as "10000.000000".
  const std::string bound = std::to_string(static_cast<long long>(limit));
  sentence += ", expected a number from -" + bound + " to " + bound;
  return sentence;
}

}  // namespace varqel::shaping
