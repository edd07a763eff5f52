/*
 * Makes the random key as text and compares it with the one a call carries. make_invoke_key fills
 * 16 bytes and has z85_encode write them out; same_key works on its own, and nothing here keeps
 * state.
 */
#include "framework/invoke_key.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace varqel::framework {

namespace {
constexpr std::string_view z85_alphabet =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";
}

std::optional<std::string> z85_encode(std::span<const std::uint8_t> bytes) {
  if (bytes.size() % 4 != 0) return std::nullopt;
  std::string text;
  text.reserve(bytes.size() / 4 * 5);
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    std::uint32_t value = (std::uint32_t{bytes[i]} << 24) | (std::uint32_t{bytes[i + 1]} << 16) |
                          (std::uint32_t{bytes[i + 2]} << 8) | std::uint32_t{bytes[i + 3]};
    char group[5];
    // The remainder gives the last digit first, so the group fills from its end: bytes 0, 0, 0, 86
    // give "00011".
    for (int digit = 4; digit >= 0; --digit) {
      group[digit] = z85_alphabet[value % 85];
      value /= 85;
    }
    text.append(group, 5);
  }
  return text;
}

std::string make_invoke_key() {
  std::array<std::uint8_t, 16> secret{};
  std::size_t filled = 0;
  // getrandom may hand over fewer bytes than asked or be interrupted by a signal, so the loop
  // carries on from what is already filled.
  while (filled < secret.size()) {
    ssize_t got = getrandom(secret.data() + filled, secret.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "could not read random bytes for the invoke key");
    }
    filled += static_cast<std::size_t>(got);
  }
  // 16 is a multiple of four, so the optional holds a value here.
  return *z85_encode(secret);
}

bool same_key(std::string_view expected, std::string_view given) {
  if (expected.size() != given.size()) return false;
  volatile unsigned char difference = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Differences are gathered without leaving early; volatile keeps the compiler from cutting the
    // loop short.
    difference = difference | static_cast<unsigned char>(expected[i] ^ given[i]);
  }
  return difference == 0;
}

}  // namespace varqel::framework
