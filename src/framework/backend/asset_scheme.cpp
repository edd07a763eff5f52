// Serves the embedded files to the web view at varqel://localhost/<path>.
#include <webkit2/webkit2.h>

#include "framework/application.h"
#include "framework/backend/scheme_response.h"
#include "framework/backend/schemes.h"

namespace varqel::framework::backend {

namespace {

// The one failure answer here: a wrong address, an unknown key and undecodable content look alike
// to the page.
void not_found(WebKitURISchemeRequest* request) {
  finish_scheme_request(request, 404, "Not found", {{"Content-Type", "text/plain; charset=utf-8"}});
}

void on_asset_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* app = static_cast<Application*>(data);
  // The path must stay escaped here, or g_uri_parse would decode it once and percent_decode a
  // second time.
  GUri* uri = g_uri_parse(webkit_uri_scheme_request_get_uri(request), G_URI_FLAGS_ENCODED, nullptr);
  std::optional<std::string> key;
  if (uri && g_strcmp0(g_uri_get_host(uri), "localhost") == 0 && g_uri_get_port(uri) == -1) {
    key = percent_decode(g_uri_get_path(uri));
  }
  // `key` holds its own decoded copy, so the parsed address can go before the lookup.
  if (uri) g_uri_unref(uri);
  std::optional<std::string_view> stored = key ? app->assets().find(*key) : std::nullopt;
  if (!stored) return not_found(request);
  // Decoded afresh for every request; the table keeps no decoded copy.
  std::optional<std::string> content = decode_asset(*stored);
  if (!content) return not_found(request);
  std::string type(content_type_for(*key));
  ResponseHeaders headers{{"Content-Type", type}, {"X-Content-Type-Options", "nosniff"}};
  // Only HTML carries the policy. The test looks at the start of the type because the value goes
  // on with "; charset=utf-8".
  if (type.starts_with("text/html")) headers.emplace_back("Content-Security-Policy", app->config().content_security_policy);
  finish_scheme_request(request, 200, std::move(*content), headers);
}

}  // namespace

void register_asset_scheme(WebKitWebContext* context, Application& app) {
  // `app` is passed as a bare pointer with no destroy callback, so it must live as long as
  // requests can arrive.
  webkit_web_context_register_uri_scheme(context, "varqel", on_asset_request, &app, nullptr);
}

}  // namespace varqel::framework::backend
