// The ipc:// scheme: carries the page's calls from the web view to the transport, reading
// each body a piece at a time from the main loop.
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "framework/application.h"
#include "framework/backend/main_window.h"
#include "framework/backend/scheme_response.h"
#include "framework/backend/schemes.h"
#include "framework/ipc_check.h"
#include "framework/transport.h"

namespace varqel::framework::backend {

namespace {

// The content type of the empty response to a call whose answer reached the page by script.
constexpr std::string_view kAnswerByScriptType = "application/x-varqel-answer-by-script";

// A response body is handed to the page a few kilobytes at a time, each piece a turn of both
// processes' loops: a layout answer of a megabyte or two took longer to cross than to make.
// A large JSON answer goes instead as one argument of a script call on the page, under the
// number the page gave the call, and the page takes it as soon as it arrives; the response
// that follows carries nothing.
constexpr std::size_t kAnswerByScriptBytes = 64 * 1024;

// The number the page gave its call (the Varqel-Call header): it goes back to the page as a
// script argument, so only a short run of digits is taken. A call without one is answered
// in the response body, however long.
bool is_call_number(std::string_view number) {
  return !number.empty() && number.size() <= 16 &&
         std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool answer_by_script(WebKitURISchemeRequest* request, const std::string& call_number, TransportResponse& response) {
  if (response.status != 200 || response.content_type != "application/json" ||
      response.body.size() < kAnswerByScriptBytes || !is_call_number(call_number))
    return false;
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  if (!view || !g_utf8_validate_len(response.body.data(), response.body.size(), nullptr)) return false;
  // The text is handed over in place, with the closing NUL a GVariant string needs.
  response.body += '\0';
  auto* owned = new std::string(std::move(response.body));
  GBytes* bytes = g_bytes_new_with_free_func(owned->data(), owned->size(),
                                             [](gpointer data) { delete static_cast<std::string*>(data); }, owned);
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  g_variant_dict_insert(&arguments, "call", "s", call_number.c_str());
  g_variant_dict_insert_value(&arguments, "text", g_variant_new_from_bytes(G_VARIANT_TYPE_STRING, bytes, TRUE));
  g_bytes_unref(bytes);
  webkit_web_view_call_async_javascript_function(
      view, "return window.__VARQEL__ ? window.__VARQEL__.__answer(call, text) : false;", -1,
      g_variant_dict_end(&arguments), nullptr, nullptr, nullptr, nullptr, nullptr);
  response.body.clear();
  response.content_type = std::string(kAnswerByScriptType);
  return true;
}

void respond(WebKitURISchemeRequest* request, const std::string& call_number, TransportResponse response) {
  answer_by_script(request, call_number, response);
  finish_scheme_request(request, response.status, std::move(response.body),
                        {{"Content-Type", response.content_type},
                         {"Access-Control-Allow-Origin", std::string(page_origin)},
                         {"Access-Control-Allow-Methods", "POST"},
                         {"Access-Control-Allow-Headers", "Content-Type, Varqel-Invoke-Key, Varqel-Args, Varqel-Parts, Varqel-Call"}});
}

// A call whose body is still coming in. The body is read a piece at a time from the main
// loop, so a body of megabytes never holds the window; the call runs once all of it is here.
struct IncomingCall {
  Application* app;
  GInputStream* stream;
  AcceptedCall call;
  std::string body;
};

void read_more(IncomingCall* incoming);

void on_body_piece(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<IncomingCall> incoming(static_cast<IncomingCall*>(data));
  GError* error = nullptr;
  GBytes* piece = g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, &error);
  const gsize size = piece ? g_bytes_get_size(piece) : 0;
  if (size > 0) incoming->body.append(static_cast<const char*>(g_bytes_get_data(piece, nullptr)), size);
  if (piece) g_bytes_unref(piece);
  if (size > 0) return read_more(incoming.release());
  g_object_unref(incoming->stream);
  if (error) {
    const std::string why = error->message;
    g_error_free(error);
    return fail_accepted_call(std::move(incoming->call), why);
  }
  run_accepted_call(*incoming->app, std::move(incoming->call), std::move(incoming->body));
}

void read_more(IncomingCall* incoming) {
  g_input_stream_read_bytes_async(incoming->stream, 1 << 20, G_PRIORITY_DEFAULT, nullptr, on_body_piece, incoming);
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
    auto* window = static_cast<MainWindow*>(app->window(label));
    return window && view == window->web_view();
  });

  IpcCall call;
  call.method = webkit_uri_scheme_request_get_http_method(request);
  call.origin = header("Origin");
  call.key = header("Varqel-Invoke-Key");
  call.from_main_window = from_granted_window;
  call.page_uri = page ? page : "";
  call.uri = webkit_uri_scheme_request_get_uri(request);
  // The request stays ours until the transport answers it, on the main thread.
  std::shared_ptr<WebKitURISchemeRequest> held(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request)), g_object_unref);
  std::string call_number(header("Varqel-Call").value_or(""));
  auto accepted = accept_call(*app, call,
                              {header("Content-Type"), header("Varqel-Parts"), header("Varqel-Args")},
                              [held, call_number](TransportResponse response) {
                                respond(held.get(), call_number, std::move(response));
                              });
  if (auto* answer = std::get_if<TransportResponse>(&accepted)) return respond(request, call_number, std::move(*answer));
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  if (!stream) return run_accepted_call(*app, std::move(std::get<AcceptedCall>(accepted)), {});
  read_more(new IncomingCall{app, stream, std::move(std::get<AcceptedCall>(accepted)), {}});
}

}  // namespace

void register_ipc_scheme(WebKitWebContext* context, Application& app) {
  webkit_web_context_register_uri_scheme(context, "ipc", on_ipc_request, &app, nullptr);
}

}  // namespace varqel::framework::backend
