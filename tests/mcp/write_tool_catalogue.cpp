// Writes the automation tools' catalogue, as tools/list gives it, to the file named by the
// one argument: the editor-side argument readers are tested against it.
#include <fstream>
#include <iostream>

#include "mcp/tool_catalogue.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_tool_catalogue <file>\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << varqel::mcp::mcp_tool_catalogue().dump(2) << '\n';
  out.close();
  return out ? 0 : 1;
}
