/*
 * Checks a print request and turns it into arguments for lp. check_print_file answers the resolved
 * path of an acceptable file, and lp_arguments places a path behind the options or answers a
 * message for the user. lp_arguments does not examine the path it is given, so the file check has
 * to come first.
 */
#include "printing/print_request.h"

#include <sys/stat.h>

#include <cstdlib>
#include <memory>

#include "platform/path_compare.h"
#include "text/utf8.h"
#include "text/white_space.h"

namespace varqel::printing {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLongestPrinterName = 256;
constexpr std::size_t kLongestRange = 100;

bool ends_with(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Only ASCII letters are lowered, so "Varqel-A.PDF" passes and other characters stay as they are.
bool is_print_file_name(std::string_view name) {
  if (name.empty() || !text::is_valid_utf8(name)) return false;
  std::string lowered(name);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered.starts_with("varqel-") && ends_with(lowered, ".pdf");
}

std::optional<fs::path> canonical_path(const fs::path& path) {
  // With a null buffer realpath allocates the result, which `free` must release. It fails for a
  // path that does not exist, and the answer is then none.
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
  if (!resolved) return std::nullopt;
  return fs::path(resolved.get());
}

bool is_control_character(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool is_valid_printer_name(std::string_view name) {
  // The limit counts bytes, not characters.
  if (name.size() > kLongestPrinterName) return false;
  for (std::size_t offset = 0; offset < name.size();) {
    const text::DecodedChar decoded = text::decode_utf8_at(name, offset);
    if (is_control_character(decoded.value)) return false;
    offset += decoded.length;
  }
  return true;
}

// Looks at length and characters only; what the range means is left to lp.
bool is_page_range(std::string_view range) {
  if (range.empty() || range.size() > kLongestRange) return false;
  for (char c : range) {
    if (!((c >= '0' && c <= '9') || c == ',' || c == '-')) return false;
  }
  return true;
}

}  // namespace

std::string remove_white_space(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (std::size_t offset = 0; offset < text.size();) {
    const text::DecodedChar decoded = text::decode_utf8_at(text, offset);
    if (!text::is_white_space(decoded.value)) kept.append(text.substr(offset, decoded.length));
    offset += decoded.length;
  }
  return kept;
}

std::optional<std::string> check_print_file(const std::string& file_path, const fs::path& print_folder) {
  if (!is_print_file_name(fs::path(file_path).filename().native())) return std::nullopt;
  const std::optional<fs::path> file = canonical_path(file_path);
  const std::optional<fs::path> folder = canonical_path(print_folder);
  // Both sides are resolved first, so a link leading out of the print folder is refused, and so is
  // a file in a subfolder.
  if (!file || !folder || !platform::paths_equal(file->parent_path(), *folder)) return std::nullopt;
  struct stat info {};
  if (::stat(file->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return text::replace_malformed_utf8(file->native());
}

std::variant<std::vector<std::string>, std::string> lp_arguments(const PrintRequest& request,
                                                                 const std::string& path_text) {
  std::vector<std::string> arguments;
  if (request.printer) {
    const std::string_view printer = text::trim_white_space(*request.printer);
    if (!is_valid_printer_name(printer)) return std::string(kInvalidPrinterName);
    // A name of white space alone adds no -d, which leaves the choice to lp's default printer.
    if (!printer.empty()) arguments.insert(arguments.end(), {"-d", std::string(printer)});
  }
  // 0 copies becomes 1, and 1 needs no option.
  const std::uint32_t copies = std::min(std::max(request.copies, 1u), kMostCopies);
  if (copies > 1) arguments.insert(arguments.end(), {"-n", std::to_string(copies)});
  if (request.range && !text::trim_white_space(*request.range).empty()) {
    // " 1 - 3, 5 " becomes "1-3,5", while the error message quotes the range as it was typed.
    const std::string range = remove_white_space(*request.range);
    if (!is_page_range(range)) return "Invalid page range \"" + *request.range + "\". Use pages like 1-3,5.";
    arguments.insert(arguments.end(), {"-o", "page-ranges=" + range});
  }
  if (request.grayscale) arguments.insert(arguments.end(), {"-o", "ColorModel=Gray"});
  // "--" ends the options, so a path starting with "-" is still taken as a file; options must be
  // added before it.
  arguments.insert(arguments.end(), {"--", path_text});
  return arguments;
}

}  // namespace varqel::printing
