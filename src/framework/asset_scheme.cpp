// Serves the embedded files to the web view at varqel://localhost/<path>.
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include "framework/application.h"
#include "framework/main_window.h"

namespace varqel::framework {

namespace {

// Sends one complete response. The body is moved in, and a null `policy` leaves the
// Content-Security-Policy header out.
void finish(WebKitURISchemeRequest* request, guint status, const char* reason, std::string body,
            std::string_view content_type, const std::string* policy) {
  // The stream reads these bytes after this function has returned, so they live in a heap string
  // that the GBytes deletes when its last reference is dropped.
  auto* text = new std::string(std::move(body));
  GBytes* bytes = g_bytes_new_with_free_func(text->data(), text->size(),
                                             [](gpointer data) { delete static_cast<std::string*>(data); }, text);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(response, status, reason);
  // Setting the headers replaces the content type, so it goes into the headers too.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", std::string(content_type).c_str());
  soup_message_headers_append(headers, "Cache-Control", "no-store");
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  if (policy) soup_message_headers_append(headers, "Content-Security-Policy", policy->c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_response_set_content_type(response, std::string(content_type).c_str());
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

void not_found(WebKitURISchemeRequest* request) {
  finish(request, 404, "Not Found", "Not found", "text/plain; charset=utf-8", nullptr);
}

void on_asset_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* app = static_cast<Application*>(data);
  // G_URI_FLAGS_ENCODED leaves the escapes in the path, so percent_decode undoes them exactly
  // once: "/%2541" becomes "/%41", not "/A".
  GUri* uri = g_uri_parse(webkit_uri_scheme_request_get_uri(request), G_URI_FLAGS_ENCODED, nullptr);
  std::optional<std::string> key;
  if (uri && g_strcmp0(g_uri_get_host(uri), "localhost") == 0 && g_uri_get_port(uri) == -1) {
    key = percent_decode(g_uri_get_path(uri));
  }
  if (uri) g_uri_unref(uri);
  // Another host, a malformed escape and an unknown key all leave this empty and get the same 404.
  std::optional<std::string_view> stored = key ? app->assets().find(*key) : std::nullopt;
  if (!stored) return not_found(request);
  // Decoded afresh for every request; the table keeps no decoded copy.
  std::optional<std::string> content = decode_asset(*stored);
  if (!content) return not_found(request);
  std::string_view type = content_type_for(*key);
  const bool html = type.starts_with("text/html");
  // `type` points at static text, not into the content, so it stays valid when the content is
  // moved.
  finish(request, 200, "OK", std::move(*content), type, html ? &app->config().content_security_policy : nullptr);
}

}  // namespace

// The context keeps the plain address of `app`, and on_asset_request casts it back, so `app` must
// outlive the requests.
void register_asset_scheme(WebKitWebContext* context, Application& app) {
  webkit_web_context_register_uri_scheme(context, "varqel", on_asset_request, &app, nullptr);
}

}  // namespace varqel::framework
