// Runs a command through the dispatcher as the real program would, for tests that need the
// program's own folder.
//   log-error SOURCE MESSAGE      prints the answer of the log_error command

#include <iostream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/dispatcher.h"
#include "program/fatal_error.h"

int main(int argc, char** argv) {
  using namespace varqel;
  program::install_fatal_error_hook();
  const std::string_view mode = argc > 1 ? argv[1] : "";

  if (mode == "log-error" && argc == 4) {
    const std::string body = nlohmann::json{{"source", argv[2]}, {"message", argv[3]}}.dump();
    framework::InvokeAnswer answer;
    app::dispatch_command({"log_error", {true, body}, [&](framework::InvokeAnswer a) { answer = std::move(a); }});
    std::cout << (answer.kind == framework::InvokeAnswer::Kind::Json ? "json " : "error ") << answer.body;
    return 0;
  }
  std::cerr << "unknown mode\n";
  return 2;
}
