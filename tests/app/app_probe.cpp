// Runs one function of the host core as the real program would, for tests that need the
// program's own folder or need to watch the process end.
//   fatal-error | fatal-error-on-thread | uncaught-exception-on-thread | segmentation-fault
//   log-error SOURCE MESSAGE      prints the answer of the log_error command
//   read-settings                 prints the update address and the settings file used

#include <iostream>
#include <stdexcept>
#include <string_view>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/dispatcher.h"
#include "program/fatal_error.h"
#include "program/settings_file.h"

int main(int argc, char** argv) {
  using namespace varqel;
  program::install_fatal_error_hook();
  const std::string_view mode = argc > 1 ? argv[1] : "";

  if (mode == "fatal-error") program::fatal_error("the probe gave up");
  if (mode == "fatal-error-on-thread") {
    std::thread([] { program::fatal_error("the worker gave up"); }).join();
  }
  if (mode == "uncaught-exception-on-thread") {
    std::thread([] { throw std::runtime_error("nobody caught this"); }).join();
  }
  if (mode == "segmentation-fault") {
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
  }
  if (mode == "log-error" && argc == 4) {
    const std::string body = nlohmann::json{{"source", argv[2]}, {"message", argv[3]}}.dump();
    framework::InvokeAnswer answer;
    app::dispatch_command({"log_error", {true, body}, [&](framework::InvokeAnswer a) { answer = std::move(a); }});
    std::cout << (answer.kind == framework::InvokeAnswer::Kind::Json ? "json " : "error ") << answer.body;
    return 0;
  }
  if (mode == "read-settings") {
    const program::SettingsFile settings = program::read_settings_file();
    std::cout << settings.update_url << "\n" << (settings.path ? settings.path->string() : "-");
    return 0;
  }
  std::cerr << "unknown mode\n";
  return 2;
}
