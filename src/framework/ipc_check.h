// The checks every page call passes before any command runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varqel::framework {

// The origin every page of ours has; nothing else gets the bridge or may call the host.
inline constexpr std::string_view page_origin = "varqel://localhost";

// True when `uri` is a page of our own origin.
bool is_own_page(std::string_view uri);

struct IpcCall {
  std::string_view method;
  std::optional<std::string_view> origin;  // the Origin header
  std::optional<std::string_view> key;     // the Varqel-Invoke-Key header
  bool from_main_window = false;           // sent by the web view of a window the capability names
  std::string_view page_uri;               // the address that web view shows
  std::string_view uri;                    // ipc://localhost/<command, percent-encoded>
};

struct IpcCheck {
  bool preflight = false;  // a CORS preflight from our page: answer it, run nothing
  std::string refusal;     // not empty: refuse the call with this sentence
  std::string command;     // the decoded command name of an accepted call
};

IpcCheck check_ipc_call(const IpcCall& call, std::string_view invoke_key);

}  // namespace varqel::framework
