// The wording of argument mismatches: what was found, then what was expected, as in
// "invalid type: string \"2\", expected u32" or "invalid value: integer `70000`, expected u16".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varqel::framework {

// A JSON value as far as a mismatch message names it.
struct FoundValue {
  enum class Kind { Null, Boolean, Unsigned, Signed, Float, String, Sequence, Map };
  Kind kind;
  bool boolean = false;
  std::uint64_t unsigned_value = 0;
  std::int64_t signed_value = 0;
  double float_value = 0;
  std::string_view string{};
};

// "invalid type: {found}, expected {expected}"
std::string invalid_type(const FoundValue& found, std::string_view expected);
// "invalid value: {found}, expected {expected}"
std::string invalid_value(const FoundValue& found, std::string_view expected);

}  // namespace varqel::framework
