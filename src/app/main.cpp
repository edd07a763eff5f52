// The program's start: prepare the process, install the fatal-error hook, assemble the
// application on our web-view framework, build its context on a thread of its own, run
// the event loop until the last window closes.
#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

#include "app/dispatcher.h"
#include "app/program_plugins.h"
#include "app/setup.h"
#include "app/window_icon.h"
#include "framework/application.h"
#include "platform/page_painting.h"
#include "platform/process.h"
#include "program/fatal_error.h"
#include "shell/launch_options.h"

namespace {

using varqel::framework::AppContext;

// Builds the application context on a thread with an 8 MiB stack and waits for it.
AppContext build_context_on_own_thread() {
  struct Work {
    std::optional<AppContext> context;
    std::string failure;
  } work;
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 8 * 1024 * 1024);
  pthread_t thread;
  int started = pthread_create(
      &thread, &attributes,
      [](void* data) -> void* {
        auto* w = static_cast<Work*>(data);
        varqel::platform::name_current_thread("gen-app-context");
        try {
          w->context = varqel::framework::build_app_context(
              varqel::framework::embedded_assets(),
              {varqel::app::default_window_icon(), varqel::app::default_window_icon_size});
        } catch (const std::exception& error) {
          w->failure = error.what();
        }
        return nullptr;
      },
      &work);
  pthread_attr_destroy(&attributes);
  if (started != 0) varqel::program::fatal_error("unable to create thread with 8MiB stack");
  pthread_join(thread, nullptr);
  if (!work.context) {
    std::fprintf(stderr, "the generated application context panicked during creation: %s\n", work.failure.c_str());
    std::exit(101);
  }
  return std::move(*work.context);
}

}  // namespace

int main(int argc, char** argv) {
  varqel::shell::keep_program_arguments(argc, argv);
  varqel::platform::prepare_process();
  varqel::platform::paint_pages_on_cpu_without_gpu();
  varqel::platform::name_current_thread("main");
  varqel::program::install_fatal_error_hook();

  std::unique_ptr<varqel::framework::Application> app;
  try {
    varqel::framework::Builder builder;
    for (varqel::framework::Plugin& plugin : varqel::app::program_plugins()) builder.plugin(std::move(plugin));
    builder.invoke_handler(varqel::app::dispatch_command).setup(varqel::app::setup_app);
    app = builder.build(build_context_on_own_thread());
    app->run();
  } catch (const std::exception& error) {
    varqel::program::fatal_error(std::string("error while running Varqel: ") + error.what());
  }
  return 0;
}
