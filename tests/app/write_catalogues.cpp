// Writes the host's catalogues under the folder named by the one argument, for the user
// interface's unit tests: host/command_catalogue.json (every command the page can call) and
// mcp/tool_catalogue.json (the automation tools, as tools/list gives them).
#include <filesystem>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/command_catalogue.h"
#include "mcp/tool_catalogue.h"

namespace {

bool write(const std::filesystem::path& file, const nlohmann::json& catalogue) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << catalogue.dump(2) << '\n';
  out.close();
  if (!out) std::cerr << "could not write " << file << '\n';
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_catalogues <generated folder>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const bool commands = write(folder / "host" / "command_catalogue.json", varqel::app::command_catalogue());
  const bool tools = write(folder / "mcp" / "tool_catalogue.json", varqel::mcp::mcp_tool_catalogue());
  return commands && tools ? 0 : 1;
}
