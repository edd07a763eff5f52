// Writes the catalogue of the commands the page can call to the file named by the one argument:
// the page's client and its test double are tested against it.
#include <fstream>
#include <iostream>

#include "app/command_catalogue.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_command_catalogue <file>\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << varqel::app::command_catalogue().dump(2) << '\n';
  out.close();
  return out ? 0 : 1;
}
