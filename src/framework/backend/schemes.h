// The two URI schemes of our pages: varqel:// serves the embedded files, ipc:// carries
// the page's calls to the host.
#pragma once

#include <webkit2/webkit2.h>

namespace varqel::framework {

class Application;

namespace backend {

void register_asset_scheme(WebKitWebContext* context, Application& app);
void register_ipc_scheme(WebKitWebContext* context, Application& app);

}  // namespace backend
}  // namespace varqel::framework
