// The invoke transport, apart from the toolkit that carries it: a page call is checked,
// its headers read, its body taken apart and handed to its command, and its answer becomes
// one response. The page POSTs to ipc://localhost/<command> with the invoke key in a header;
// key and origin are checked before anything else runs.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "framework/invoke.h"
#include "framework/ipc_check.h"

namespace varqel::framework {

class Application;

struct TransportResponse {
  unsigned status = 200;
  std::string body;
  std::string content_type;
};

// Finishes the page's request with a response. Called once, on the main thread, and
// released there.
using Respond = std::function<void(TransportResponse)>;

// The request headers the transport reads.
struct CallHeaders {
  std::optional<std::string_view> content_type;
  std::optional<std::string_view> parts;  // Varqel-Parts
  std::optional<std::string_view> args;   // Varqel-Args
};

class PendingCall;

// A checked call waiting for its body.
struct AcceptedCall {
  InvokeRequest invoke;
  std::shared_ptr<PendingCall> pending;
  std::optional<std::string> parts_header;  // the body is JSON and byte parts
};

// The page's call refused or answered at once (a preflight), or accepted.
std::variant<TransportResponse, AcceptedCall> accept_call(Application& app, const IpcCall& call,
                                                          const CallHeaders& headers, Respond respond);

// Runs the call with all of its body; a call its command leaves unanswered is answered
// with an error once the command is done with it. Main thread only.
void run_accepted_call(Application& app, AcceptedCall call, std::string body);

// Answers the call whose body could not be read.
void fail_accepted_call(AcceptedCall call, const std::string& why);

}  // namespace varqel::framework
