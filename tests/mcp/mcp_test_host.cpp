// The automation server in a process of its own with a scripted editor, for clients that
// test it from outside (the MCP SDK client, the benchmark):
//   mcp_test_host CONFIG_FOLDER PORT ANSWER_LIMIT_MS
// switches the server on and prints "listening PORT TOKEN". Lines on standard input:
// "regenerate" prints "token TOKEN"; "off" switches the server off and prints "off";
// the end of input ends the program. The editor answers at once, by tool:
//   list_fonts    ok, the text "noto-nastaliq"
//   save_document not ok, "Saving is refused by this editor."
//   undo          never (the call runs into the answer limit)
//   others        ok, the object {"args": …, "id": …, "tool": …}
#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "mcp/mcp_host.h"

int main(int argc, char** argv) {
  using nlohmann::json;
  using varqel::mcp::McpHost;
  if (argc != 4) {
    std::cerr << "usage: mcp_test_host CONFIG_FOLDER PORT ANSWER_LIMIT_MS\n";
    return 2;
  }
  McpHost* running = nullptr;
  varqel::mcp::McpHostOptions options;
  const std::filesystem::path config = argv[1];
  options.config_folder = [config] { return config; };
  options.answer_limit = std::chrono::milliseconds(std::stoi(argv[3]));
  options.editor = [&running](const json& call) -> std::optional<std::string> {
    const std::string tool = call["tool"];
    if (tool == "undo") return std::nullopt;
    std::thread([&running, call, tool] {
      const std::uint64_t id = call["id"];
      if (tool == "list_fonts") return running->respond(id, true, "noto-nastaliq");
      if (tool == "save_document") return running->respond(id, false, "Saving is refused by this editor.");
      running->respond(id, true, call);
    }).detach();
    return std::nullopt;
  };
  McpHost host(std::move(options));
  running = &host;

  const auto moved = host.set_port(static_cast<std::uint16_t>(std::stoi(argv[2])));
  if (auto refused = std::get_if<std::string>(&moved)) {
    std::cerr << *refused << "\n";
    return 1;
  }
  const auto on = host.set_enabled(true);
  if (auto failed = std::get_if<std::string>(&on)) {
    std::cerr << *failed << "\n";
    return 1;
  }
  const auto& status = std::get<varqel::mcp::McpStatus>(on);
  std::cout << "listening " << status.port << " " << status.token << std::endl;
  for (std::string line; std::getline(std::cin, line);) {
    if (line == "regenerate") {
      std::cout << "token " << std::get<varqel::mcp::McpStatus>(host.regenerate_token()).token << std::endl;
    } else if (line == "off") {
      host.set_enabled(false);
      std::cout << "off" << std::endl;
    }
  }
  return 0;
}
