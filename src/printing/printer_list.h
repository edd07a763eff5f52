// Reading the spooler's printer listing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varqel::printing {

struct PrinterEntry {
  std::string name;
  bool is_default = false;
};

// The next non-empty line at or after `offset` (which moves past it), trimmed; nothing at
// the end of the output.
std::optional<std::string_view> next_output_line(std::string_view output, std::size_t& offset);

// The destination named by the default query ("system default destination: Office"): the
// text after the first ":" up to the next one, trimmed. Nothing without a ":".
std::optional<std::string> default_destination(std::string_view output);

// One entry per listed name, in order, the one equal to `default_name` marked.
std::vector<PrinterEntry> printer_entries(std::string_view names_output,
                                          const std::optional<std::string>& default_name);

// The entries as the command's JSON answer: [{"name": …, "is_default": …}, …].
std::string printers_json(const std::vector<PrinterEntry>& printers);

}  // namespace varqel::printing
