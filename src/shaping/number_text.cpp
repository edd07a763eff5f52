#include "shaping/number_text.h"

#include <charconv>
#include <cmath>

namespace varqel::shaping {
namespace {

template <typename... Format>
void append_chars(std::string& out, Format... format) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, format...);
  out.append(buffer, written.ptr);
}

}  // namespace

void append_json_number(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  append_chars(out, value);
}

void append_json_number(std::string& out, std::uint32_t value) { append_chars(out, value); }

void append_two_decimals(std::string& out, float value) { append_chars(out, value, std::chars_format::fixed, 2); }

}  // namespace varqel::shaping
