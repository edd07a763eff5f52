// How the web view paints pages on this machine.
#pragma once

#include <string>

namespace varqel::platform {

// True when the folder of DRM devices holds a render node (renderD*): a GPU that GL can use.
bool has_gpu_render_node(const std::string& dri_folder = "/dev/dri");

// Without a GPU, GL falls back to Mesa's software rasterizer, and WebKit's GPU painting
// threads crash the page's process in it now and then (a general protection fault in
// swrast_dri.so); compositing the page's layers in it also keeps a core busy while the caret
// blinks. The page is then painted on the CPU and handed to the window without GL. Must run
// before the web view starts, so the page's process inherits it; a value the user set in
// the environment stays.
void paint_pages_on_cpu_without_gpu(const std::string& dri_folder = "/dev/dri");

}  // namespace varqel::platform
