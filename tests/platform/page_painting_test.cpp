/*
 * Tests how the lack of a GPU is detected and what follows from it for the page renderer's
 * environment variables. Scratch folders stand for the device folder. The environment is shared by
 * the whole process, so each variable is cleared before and after its checks.
 */
#include "platform/page_painting.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "documents/scratch_folder.h"

namespace {

using varqel::platform::has_gpu_render_node;
using varqel::platform::paint_pages_on_cpu_without_gpu;
using varqel::test::ScratchFolder;

TEST(PagePainting, ARenderNodeIsWhatCountsAsAGpu) {
  const struct {
    std::vector<const char*> devices;
    bool gpu;
  } cases[] = {
      {{}, false},
      {{"card0"}, false},  // a display controller alone renders nothing
      {{"card0", "renderD128"}, true},
      {{"renderD129"}, true},
      {{"by-path"}, false},
  };
  for (const auto& c : cases) {
    ScratchFolder dri;
    // Empty regular files are enough, since detection goes by the entry's name.
    for (const char* device : c.devices) std::ofstream(dri.file(device)) << "";
    EXPECT_EQ(has_gpu_render_node(dri.file("")), c.gpu) << c.devices.size() << " devices";
  }
  ScratchFolder empty;
  EXPECT_FALSE(has_gpu_render_node(empty.file("missing")));
}

TEST(PagePainting, WithoutAGpuPagesArePaintedOnTheCpuUnlessTheUserChoseOtherwise) {
  ScratchFolder no_gpu, gpu;
  std::ofstream(gpu.file("renderD128")) << "";

  for (const char* setting : {"WEBKIT_SKIA_ENABLE_CPU_RENDERING", "WEBKIT_DISABLE_DMABUF_RENDERER"}) {
    SCOPED_TRACE(setting);
    // The second pass needs this too, because the first pass's call has already set both
    // variables.
    unsetenv(setting);
    paint_pages_on_cpu_without_gpu(gpu.file(""));
    EXPECT_EQ(getenv(setting), nullptr);

    paint_pages_on_cpu_without_gpu(no_gpu.file(""));
    ASSERT_NE(getenv(setting), nullptr);
    EXPECT_STREQ(getenv(setting), "1");

    // Replaces the "1" from the call above with a user's own choice, which the next call must
    // leave alone.
    setenv(setting, "0", 1);
    paint_pages_on_cpu_without_gpu(no_gpu.file(""));
    EXPECT_STREQ(getenv(setting), "0");
    unsetenv(setting);
  }
}

}  // namespace
