// Turning a print request from the page into the spooler's argument list, after checking
// that the file is one of the program's own print files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace varqel::printing {

inline constexpr std::string_view kNotOwnPrintFile = "Only the document's own print file can be printed.";
inline constexpr std::string_view kInvalidPrinterName = "Invalid printer name.";
inline constexpr std::uint32_t kMostCopies = 99;

struct PrintRequest {
  std::string file_path;
  std::optional<std::string> printer;
  std::uint32_t copies = 1;
  std::optional<std::string> range;
  bool grayscale = false;
};

// The canonical path of `file_path` as text when it names a regular file called
// "varqel-….pdf" (ASCII case ignored) lying directly in `print_folder`, links resolved on
// both; otherwise nothing (refused with kNotOwnPrintFile).
std::optional<std::string> check_print_file(const std::string& file_path, const std::filesystem::path& print_folder);

// The arguments after "lp" for an already checked file (`path_text`), or the sentence that
// refuses the printer name or the page range.
std::variant<std::vector<std::string>, std::string> lp_arguments(const PrintRequest& request,
                                                                 const std::string& path_text);

// The text with every white-space character removed.
std::string remove_white_space(std::string_view text);

}  // namespace varqel::printing
