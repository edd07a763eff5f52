/*
 * Turns a found value and an expectation into one sentence. invalid_type and invalid_value differ
 * only in their opening words; both pass the value to describe, which picks the wording by kind
 * and uses quoted for strings and float_text for doubles.
 */
#include "framework/mismatch_text.h"

#include <glib.h>

#include <charconv>
#include <cmath>

namespace varqel::framework {

namespace {

void append_hex_escape(std::string& out, std::uint32_t scalar) {
  char digits[8];
  const auto end = std::to_chars(digits, digits + sizeof digits, scalar, 16).ptr;
  out += "\\u{";
  out.append(digits, end);
  out += '}';
}

// Marks that attach to the character before them are written as escapes, as are controls,
// format characters, separators other than the space, private-use and unassigned ones.
bool needs_escape(std::uint32_t scalar) {
  // The plain space is itself a space separator, so it must be let through before the switch.
  if (scalar == ' ') return false;
  switch (g_unichar_type(scalar)) {
    case G_UNICODE_CONTROL:
    case G_UNICODE_FORMAT:
    case G_UNICODE_UNASSIGNED:
    case G_UNICODE_PRIVATE_USE:
    case G_UNICODE_SURROGATE:
    case G_UNICODE_LINE_SEPARATOR:
    case G_UNICODE_PARAGRAPH_SEPARATOR:
    case G_UNICODE_SPACE_SEPARATOR:
    case G_UNICODE_NON_SPACING_MARK:
    case G_UNICODE_ENCLOSING_MARK:
      return true;
    default:
      return false;
  }
}

// The string in double quotes with the escapes of a debug view.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte alone gives the length: 0xC3 means two bytes, 0xE2 three. A sequence cut off
    // at the end of the text is shortened by substr, so nothing past the end is read.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string_view character = text.substr(i, length);
    i += length;
    // i has already moved on, so each continue goes straight to the next character.
    switch (lead) {
      case '\0': out += "\\0"; continue;
      case '\t': out += "\\t"; continue;
      case '\r': out += "\\r"; continue;
      case '\n': out += "\\n"; continue;
      case '\\': out += "\\\\"; continue;
      case '"': out += "\\\""; continue;
      default: break;
    }
    const gunichar scalar = g_utf8_get_char_validated(character.data(), static_cast<gssize>(character.size()));
    // For malformed bytes GLib answers (gunichar)-1 or -2, both far above 0x110000, so such bytes
    // are copied unchanged and never looked up.
    if (scalar < 0x110000 && needs_escape(scalar)) {
      append_hex_escape(out, scalar);
    } else {
      out += character;
    }
  }
  out += '"';
  return out;
}

// The shortest digits that read back as the same double, written out in full (never in
// exponent form), with ".0" added to whole numbers: 1e20 is "100000000000000000000.0".
std::string float_text(double value) {
  // NaN and infinities go first, because their text has no exponent for the steps below to find.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char scientific[64];
  // Without a precision, to_chars gives the shortest digits that read back the same. The sign is
  // dropped here and put back through signbit, so negative zero comes out as "-0.0".
  const auto end = std::to_chars(scientific, scientific + sizeof scientific, std::fabs(value),
                                 std::chars_format::scientific).ptr;
  const std::string_view text(scientific, static_cast<std::size_t>(end - scientific));
  const auto e = text.find('e');
  std::string digits(text.substr(0, e));
  std::erase(digits, '.');
  int exponent = 0;
  // from_chars does not accept a leading plus, so it is stepped over; a minus is left for it to
  // read.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);

  // 0.0015 is "1.5e-03": digits "15", point -2, so two zeros go between "0." and the digits.
  // 1234.5 is "1.2345e+03": digits "12345", point 4, so the point falls after the fourth digit.
  const long point = exponent + 1L;  // digits before the decimal point
  std::string out = std::signbit(value) ? "-" : "";
  if (point <= 0) {
    out += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (point >= static_cast<long>(digits.size())) {
    out += digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0') + ".0";
  } else {
    out += digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
  }
  return out;
}

std::string describe(const FoundValue& found) {
  using Kind = FoundValue::Kind;
  // Only the field that belongs to the kind is read, so the caller must set the two together.
  switch (found.kind) {
    case Kind::Null: return "null";
    case Kind::Boolean: return found.boolean ? "boolean `true`" : "boolean `false`";
    case Kind::Unsigned: return "integer `" + std::to_string(found.unsigned_value) + "`";
    case Kind::Signed: return "integer `" + std::to_string(found.signed_value) + "`";
    case Kind::Float: return "floating point `" + float_text(found.float_value) + "`";
    case Kind::String: return "string " + quoted(found.string);
    case Kind::Sequence: return "sequence";
    case Kind::Map: return "map";
  }
  return {};
}

}  // namespace

std::string invalid_type(const FoundValue& found, std::string_view expected) {
  return "invalid type: " + describe(found) + ", expected " + std::string(expected);
}

std::string invalid_value(const FoundValue& found, std::string_view expected) {
  return "invalid value: " + describe(found) + ", expected " + std::string(expected);
}

}  // namespace varqel::framework
