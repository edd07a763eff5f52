// Runs one of the program-wide services as the real program would, for tests that need the
// program's own folder or need to watch the process end.
//   fatal-error | fatal-error-on-thread | uncaught-exception-on-thread | segmentation-fault
//   read-settings                 prints the update address and the settings file used

#include <iostream>
#include <stdexcept>
#include <string_view>
#include <thread>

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
  if (mode == "read-settings") {
    const program::SettingsFile settings = program::read_settings_file();
    std::cout << settings.update_url << "\n" << (settings.path ? settings.path->string() : "-");
    return 0;
  }
  std::cerr << "unknown mode\n";
  return 2;
}
