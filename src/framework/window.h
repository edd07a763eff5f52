// A window of ours and the page it shows, as the rest of the program sees it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace varqel::framework {

// The event the page gets when the user asks to close the window.
inline constexpr std::string_view close_requested_event = "varqel://close-requested";

class Window {
 public:
  virtual ~Window() = default;

  virtual const std::string& label() const = 0;
  virtual void set_title(const std::string& title) = 0;
  // Asks to close: the page decides when it listens for close requests, else it closes.
  virtual void request_close() = 0;
  virtual void destroy() = 0;
  // Sets the window icon from 8-bit RGBA rows; answers the platform's error text on failure.
  virtual std::optional<std::string> set_icon(std::span<const std::uint8_t> rgba, int width, int height) = 0;
  // Sends an event to the page. Main thread only.
  virtual void emit(const std::string& event, const nlohmann::json& payload) = 0;
};

}  // namespace varqel::framework
