#include "framework/transport.h"

#include <atomic>

#include "framework/application.h"
#include "framework/assets.h"
#include "framework/byte_parts.h"
#include "framework/main_thread.h"
#include "framework/plugin.h"

namespace varqel::framework {

namespace {

// The page's call names byte parts the host no longer holds: it sends them again with their bytes.
constexpr unsigned kMissingPartsStatus = 409;

TransportResponse refusal(unsigned status, std::string_view sentence) {
  return {status, json_text(std::string(sentence)), "application/json"};
}

TransportResponse response_of(InvokeAnswer answer) {
  switch (answer.kind) {
    case InvokeAnswer::Kind::Json: return {200, std::move(answer.body), "application/json"};
    case InvokeAnswer::Kind::Bytes: return {200, std::move(answer.body), "application/octet-stream"};
    case InvokeAnswer::Kind::Error: break;
  }
  return refusal(400, answer.body);
}

// Hands the call to its command; a command that fails unexpectedly answers its call
// instead of ending the program.
void run_call(Application& app, InvokeRequest&& invoke) {
  const Reply reply = invoke.reply;
  const std::string command = invoke.command;
  try {
    app.handle_invoke(std::move(invoke));
  } catch (const std::exception& error) {
    reply(InvokeAnswer::error("Command " + command + " failed: " + error.what()));
  }
}

}  // namespace

// One page call waiting for its answer. The answer may come from any thread; the request
// is finished on the main thread, once. A call dropped without an answer is answered with
// an error, so the page never waits forever.
class PendingCall {
 public:
  PendingCall(Respond respond, std::string command) : respond_(std::move(respond)), command_(std::move(command)) {}
  ~PendingCall() {
    if (!answered_.exchange(true))
      post(response_of(InvokeAnswer::error("Command " + command_ + " ended without an answer")));
  }

  void answer(InvokeAnswer answer) { answer_with(response_of(std::move(answer))); }

  void answer_with(TransportResponse response) {
    if (answered_.exchange(true)) return;
    post(std::move(response));
  }

 private:
  void post(TransportResponse response) {
    // The request is released with the work, on the main thread, answered or not.
    run_on_main([respond = std::move(respond_), response = std::move(response)]() mutable {
      respond(std::move(response));
    });
  }

  Respond respond_;
  std::string command_;
  std::atomic<bool> answered_{false};
};

std::variant<TransportResponse, AcceptedCall> accept_call(Application& app, const IpcCall& call,
                                                          const CallHeaders& headers, Respond respond) {
  IpcCheck check = check_ipc_call(call, app.invoke_key());
  if (check.preflight) return TransportResponse{204, "", "text/plain"};
  if (!check.refusal.empty()) return refusal(403, check.refusal);

  const std::string_view content_type = headers.content_type.value_or("");
  const bool raw = content_type.starts_with("application/octet-stream");
  std::optional<std::string> parts_header;
  if (content_type.starts_with(parts_content_type)) {
    if (!headers.parts) return refusal(400, "The call's Varqel-Parts header is missing.");
    parts_header = std::string(*headers.parts);
  }
  std::string named_args;
  if (raw && headers.args) {
    auto decoded = percent_decode(*headers.args);
    if (!decoded) return refusal(400, "The call's Varqel-Args header is not percent-encoded.");
    named_args = std::move(*decoded);
  }
  auto pending = std::make_shared<PendingCall>(std::move(respond), check.command);
  InvokeRequest invoke{check.command, InvokeBody{!raw, {}, std::move(named_args)},
                       [pending](InvokeAnswer answer) { pending->answer(std::move(answer)); }};
  return AcceptedCall{std::move(invoke), std::move(pending), std::move(parts_header)};
}

void run_accepted_call(Application& app, AcceptedCall call, std::string body) {
  if (call.parts_header) {
    // A call naming parts the host lacks is answered with their list and goes no further.
    PartsReading reading = read_parts(*call.parts_header, std::move(body), app.byte_parts());
    if (!reading.error.empty()) return call.invoke.reply(InvokeAnswer::error(std::move(reading.error)));
    if (!reading.missing.empty()) {
      return call.pending->answer_with(
          {kMissingPartsStatus, missing_parts_json(reading.missing), "application/json"});
    }
    call.invoke.body = std::move(reading.body);
  } else {
    call.invoke.body.data = std::move(body);
  }
  call.pending.reset();
  run_call(app, std::move(call.invoke));
}

void fail_accepted_call(AcceptedCall call, const std::string& why) {
  call.invoke.reply(InvokeAnswer::error("The call's arguments could not be read: " + why));
}

}  // namespace varqel::framework
