// The two printing commands as a separate program, for the test against a real spooler:
//   print_probe list                                  the list_printers answer
//   print_probe print FILE PRINTER COPIES RANGE GRAY  the print_file answer ("" = absent)
// Prints "ok " or "error " and the answer's text.
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "printing/printing_commands.h"

namespace {

std::optional<std::string> present(const char* text) {
  if (std::string_view(text).empty()) return std::nullopt;
  return std::string(text);
}

int report(const varqel::framework::InvokeAnswer& answer) {
  const bool failed = answer.kind == varqel::framework::InvokeAnswer::Kind::Error;
  std::cout << (failed ? "error " : "ok ") << answer.body << "\n";
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace varqel::printing;
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "list" && argc == 2) return report(list_printers());
  if (mode == "print" && argc == 7) {
    return report(print_file(argv[2], present(argv[3]), static_cast<std::uint32_t>(std::stoul(argv[4])),
                             present(argv[5]), std::string_view(argv[6]) == "gray"));
  }
  std::cerr << "usage: print_probe list | print FILE PRINTER COPIES RANGE color|gray\n";
  return 2;
}
