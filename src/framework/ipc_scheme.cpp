// The invoke transport: the page POSTs to ipc://localhost/<command> with the invoke key in
// a header; key and origin are checked before anything else runs.
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <atomic>
#include <memory>

#include "framework/application.h"
#include "framework/assets.h"
#include "framework/byte_parts.h"
#include "framework/ipc_check.h"
#include "framework/main_thread.h"
#include "framework/main_window.h"
#include "framework/plugin.h"
#include "framework/scheme_response.h"
#include "framework/schemes.h"

namespace varqel::framework {

namespace {

void respond(WebKitURISchemeRequest* request, unsigned status, std::string body, const char* content_type) {
  finish_scheme_request(request, status, std::move(body),
                        {{"Content-Type", content_type},
                         {"Access-Control-Allow-Origin", std::string(page_origin)},
                         {"Access-Control-Allow-Methods", "POST"},
                         {"Access-Control-Allow-Headers", "Content-Type, Varqel-Invoke-Key, Varqel-Args, Varqel-Parts"}});
}

// The page's call names byte parts the host no longer holds: it sends them again with their bytes.
constexpr unsigned kMissingPartsStatus = 409;

struct Response {
  unsigned status;
  std::string body;
  const char* content_type;
};

Response response_of(InvokeAnswer answer) {
  switch (answer.kind) {
    case InvokeAnswer::Kind::Json: return {200, std::move(answer.body), "application/json"};
    case InvokeAnswer::Kind::Bytes: return {200, std::move(answer.body), "application/octet-stream"};
    case InvokeAnswer::Kind::Error: break;
  }
  return {400, json_text(answer.body), "application/json"};
}

// One page call waiting for its answer. The answer may come from any thread; the request
// is finished on the main thread, once. A call dropped without an answer is answered with
// an error, so the page never waits forever.
class PendingCall {
 public:
  PendingCall(WebKitURISchemeRequest* request, std::string command)
      : request_(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))), command_(std::move(command)) {}
  ~PendingCall() {
    if (!answered_.exchange(true))
      post(response_of(InvokeAnswer::error("Command " + command_ + " ended without an answer")));
  }

  void answer(InvokeAnswer answer) { answer_with(response_of(std::move(answer))); }

  void answer_with(Response response) {
    if (answered_.exchange(true)) return;
    post(std::move(response));
  }

 private:
  void post(Response response) {
    // The request is released with the work, on the main thread, answered or not.
    std::shared_ptr<WebKitURISchemeRequest> request(request_, g_object_unref);
    request_ = nullptr;
    run_on_main([request = std::move(request), response = std::move(response)]() mutable {
      respond(request.get(), response.status, std::move(response.body), response.content_type);
    });
  }

  WebKitURISchemeRequest* request_;
  std::string command_;
  std::atomic<bool> answered_{false};
};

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

// A call whose body is still coming in. The body is read a piece at a time from the main
// loop, so a body of megabytes never holds the window; the call runs once all of it is here.
struct IncomingCall {
  Application* app;
  GInputStream* stream;
  InvokeRequest invoke;
  std::shared_ptr<PendingCall> pending;
  std::optional<std::string> parts_header;  // the body is JSON and byte parts
};

// Splits a body of JSON and byte parts; a call naming parts the host lacks is answered
// with their list and goes no further.
void run_parts_call(IncomingCall& call) {
  PartsReading reading = read_parts(*call.parts_header, std::move(call.invoke.body.data), call.app->byte_parts());
  if (!reading.error.empty()) return call.invoke.reply(InvokeAnswer::error(std::move(reading.error)));
  if (!reading.missing.empty()) {
    return call.pending->answer_with({kMissingPartsStatus, missing_parts_json(reading.missing), "application/json"});
  }
  call.invoke.body = std::move(reading.body);
  call.pending.reset();
  run_call(*call.app, std::move(call.invoke));
}

void read_more(IncomingCall* call);

void on_body_piece(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<IncomingCall> call(static_cast<IncomingCall*>(data));
  GError* error = nullptr;
  GBytes* piece = g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, &error);
  const gsize size = piece ? g_bytes_get_size(piece) : 0;
  if (size > 0) call->invoke.body.data.append(static_cast<const char*>(g_bytes_get_data(piece, nullptr)), size);
  if (piece) g_bytes_unref(piece);
  if (size > 0) return read_more(call.release());
  g_object_unref(call->stream);
  if (error) {
    const std::string why = error->message;
    g_error_free(error);
    return call->invoke.reply(InvokeAnswer::error("The call's arguments could not be read: " + why));
  }
  if (call->parts_header) return run_parts_call(*call);
  call->pending.reset();
  run_call(*call->app, std::move(call->invoke));
}

void read_more(IncomingCall* call) {
  g_input_stream_read_bytes_async(call->stream, 1 << 20, G_PRIORITY_DEFAULT, nullptr, on_body_piece, call);
}

void on_ipc_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* app = static_cast<Application*>(data);
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  auto header = [&](const char* name) -> std::optional<std::string_view> {
    const char* value = headers ? soup_message_headers_get_one(headers, name) : nullptr;
    return value ? std::optional<std::string_view>(value) : std::nullopt;
  };
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  const char* page = view ? webkit_web_view_get_uri(view) : nullptr;
  const auto& granted = app->config().capability.windows;
  const bool from_granted_window = std::any_of(granted.begin(), granted.end(), [&](const std::string& label) {
    MainWindow* window = app->window(label);
    return window && view == window->web_view();
  });

  IpcCall call;
  call.method = webkit_uri_scheme_request_get_http_method(request);
  call.origin = header("Origin");
  call.key = header("Varqel-Invoke-Key");
  call.from_main_window = from_granted_window;
  call.page_uri = page ? page : "";
  call.uri = webkit_uri_scheme_request_get_uri(request);
  IpcCheck check = check_ipc_call(call, app->invoke_key());
  if (check.preflight) return respond(request, 204, "", "text/plain");
  if (!check.refusal.empty()) return respond(request, 403, json_text(check.refusal), "application/json");

  const std::string_view content_type = header("Content-Type").value_or("");
  const bool raw = content_type.starts_with("application/octet-stream");
  std::optional<std::string> parts_header;
  if (content_type.starts_with(parts_content_type)) {
    const auto parts = header("Varqel-Parts");
    if (!parts) return respond(request, 400, json_text("The call's Varqel-Parts header is missing."), "application/json");
    parts_header = std::string(*parts);
  }
  std::string named_args;
  if (auto encoded = header("Varqel-Args"); raw && encoded) {
    auto decoded = percent_decode(*encoded);
    if (!decoded) return respond(request, 400, json_text("The call's Varqel-Args header is not percent-encoded."), "application/json");
    named_args = std::move(*decoded);
  }
  auto pending = std::make_shared<PendingCall>(request, check.command);
  InvokeRequest invoke{check.command, InvokeBody{!raw, {}, std::move(named_args)},
                       [pending](InvokeAnswer answer) { pending->answer(std::move(answer)); }};
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  if (!stream) {
    IncomingCall call{app, nullptr, std::move(invoke), std::move(pending), std::move(parts_header)};
    if (call.parts_header) return run_parts_call(call);
    call.pending.reset();
    return run_call(*app, std::move(call.invoke));
  }
  read_more(new IncomingCall{app, stream, std::move(invoke), std::move(pending), std::move(parts_header)});
}

}  // namespace

void register_ipc_scheme(WebKitWebContext* context, Application& app) {
  webkit_web_context_register_uri_scheme(context, "ipc", on_ipc_request, &app, nullptr);
}

}  // namespace varqel::framework
