/*
 * Parses the text printed by lpstat and turns it into the JSON list of printers. printer_entries
 * pulls names through next_output_line, whose position lives in the caller's offset, and marks the
 * one that default_destination found in the other query's output. Lines are handed on as views
 * into the caller's text, so that text must stay alive until printer_entries has copied them.
 */
#include "printing/printer_list.h"

#include <nlohmann/json.hpp>

#include "text/white_space.h"

namespace varqel::printing {

std::optional<std::string_view> next_output_line(std::string_view output, std::size_t& offset) {
  while (offset < output.size()) {
    // A last line without "\n" makes find return npos, which min cuts to the size.
    const std::size_t end = std::min(output.find('\n', offset), output.size());
    const std::string_view line = text::trim_white_space(output.substr(offset, end - offset));
    offset = end + 1;
    if (!line.empty()) return line;
  }
  return std::nullopt;
}

std::optional<std::string> default_destination(std::string_view output) {
  const std::size_t colon = output.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view after = output.substr(colon + 1);
  return std::string(text::trim_white_space(after.substr(0, after.find(':'))));
}

std::vector<PrinterEntry> printer_entries(std::string_view names_output,
                                          const std::optional<std::string>& default_name) {
  std::vector<PrinterEntry> printers;
  std::size_t offset = 0;
  while (const auto line = next_output_line(names_output, offset)) {
    printers.push_back({std::string(*line), default_name && *line == *default_name});
  }
  return printers;
}

std::string printers_json(const std::vector<PrinterEntry>& printers) {
  auto answer = nlohmann::ordered_json::array();
  for (const PrinterEntry& printer : printers) {
    answer.push_back({{"name", printer.name}, {"is_default", printer.is_default}});
  }
  return answer.dump();
}

}  // namespace varqel::printing
