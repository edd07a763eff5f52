// Handing a web or e-mail link to the system's opener, so that it opens in the user's
// browser or mail program; the page itself never navigates away.
#pragma once

#include <string>
#include <string_view>

#include "framework/invoke.h"

namespace varqel::shell {

inline constexpr std::string_view only_web_links_message = "Only web and e-mail links can be opened.";

// True for an http://, https:// or mailto: link (scheme in any case) that holds no control
// character and no double quote anywhere. The text is judged exactly as received.
bool is_openable_link(std::string_view url);

// null once the opener was started (it is not waited for), or the refusal sentence.
framework::InvokeAnswer open_url(const std::string& url);

}  // namespace varqel::shell
