/*
 * Looks for a render node by file name and, when there is none, sets two WebKit environment
 * variables.
 */
#include "platform/page_painting.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace varqel::platform {

bool has_gpu_render_node(const std::string& dri_folder) {
  std::error_code error;
  // A missing or unreadable folder sets `error` instead of throwing, and so counts as no GPU.
  for (std::filesystem::directory_iterator entry(dri_folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
}

void paint_pages_on_cpu_without_gpu(const std::string& dri_folder) {
  if (has_gpu_render_node(dri_folder)) return;
  setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", 0);
  setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 0);
}

}  // namespace varqel::platform
