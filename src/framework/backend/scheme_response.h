// Finishing a request of one of our URI schemes with a status, headers and a body.
#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <utility>
#include <vector>

namespace varqel::framework::backend {

using ResponseHeaders = std::vector<std::pair<std::string, std::string>>;

// `headers` must include Content-Type: setting the headers replaces the content type.
void finish_scheme_request(WebKitURISchemeRequest* request, unsigned status, std::string body,
                           const ResponseHeaders& headers);

}  // namespace varqel::framework::backend
