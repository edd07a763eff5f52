/*
 * Answers a request of a custom URI scheme from memory: the body becomes an input stream, a
 * response object carries the status, headers and content type, and that response finishes the
 * request.
 */
#include "framework/backend/scheme_response.h"

#include <libsoup/soup.h>

namespace varqel::framework::backend {

void finish_scheme_request(WebKitURISchemeRequest* request, unsigned status, std::string body,
                           const ResponseHeaders& headers) {
  // The string moves to the heap so that its buffer outlives this function: the GBytes points into
  // it without copying and deletes it when the last reference goes.
  auto* owned = new std::string(std::move(body));
  GBytes* bytes = g_bytes_new_with_free_func(owned->data(), owned->size(),
                                             [](gpointer data) { delete static_cast<std::string*>(data); }, owned);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(response, status, nullptr);
  SoupMessageHeaders* header_map = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : headers) {
    soup_message_headers_append(header_map, name.c_str(), value.c_str());
    if (name == "Content-Type") webkit_uri_scheme_response_set_content_type(response, value.c_str());
  }
  soup_message_headers_append(header_map, "Cache-Control", "no-store");
  // This takes ownership of header_map, so it is not released below.
  webkit_uri_scheme_response_set_http_headers(response, header_map);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

}  // namespace varqel::framework::backend
