/*
 * Answers the page's printing commands by running lpstat and lp and turning what they print into
 * JSON or an error sentence. list_printers asks lpstat first for the names and then for the
 * default, and joins the two answers. print_file checks the file, builds the arguments and only
 * then starts lp, and each refusal returns before that.
 */
#include "printing/printing_commands.h"

#include <nlohmann/json.hpp>
#include <variant>

#include "platform/folders.h"
#include "platform/program_runner.h"
#include "printing/print_request.h"
#include "printing/printer_list.h"
#include "text/utf8.h"
#include "text/white_space.h"

namespace varqel::printing {

using framework::InvokeAnswer;

namespace {

// The answer for a finished `lp`: its output, or why it failed.
InvokeAnswer wrap_print_result(const std::variant<platform::ProgramOutput, std::string>& run) {
  // The string alternative means lp could not be run; an lp that ran and failed is reported below
  // with its own standard error.
  if (auto* failed = std::get_if<std::string>(&run)) return InvokeAnswer::error("Could not run lp: " + *failed);
  const auto& output = std::get<platform::ProgramOutput>(run);
  if (output.exit_status != 0) {
    return InvokeAnswer::error("Print failed: " + text::replace_malformed_utf8(output.standard_error));
  }
  // Malformed bytes have to go before dump(), which throws on text that is not valid UTF-8.
  const std::string answer = text::replace_malformed_utf8(output.standard_output);
  return InvokeAnswer::json(nlohmann::json(std::string(text::trim_white_space(answer))).dump());
}

}  // namespace

InvokeAnswer list_printers() {
  auto listing = platform::run_program("lpstat", {"-e"});
  if (auto* failed = std::get_if<std::string>(&listing)) return InvokeAnswer::error("Could not run lpstat: " + *failed);
  const auto& names = std::get<platform::ProgramOutput>(listing);
  if (names.exit_status != 0) return InvokeAnswer::json("[]");

  std::optional<std::string> default_name;
  auto query = platform::run_program("lpstat", {"-d"});
  // The default is optional: if this second run fails, or its output has no ":", the list still
  // goes out with no printer marked.
  if (auto* answered = std::get_if<platform::ProgramOutput>(&query)) {
    default_name = default_destination(text::replace_malformed_utf8(answered->standard_output));
  }
  return InvokeAnswer::json(printers_json(printer_entries(text::replace_malformed_utf8(names.standard_output), default_name)));
}

InvokeAnswer print_file(std::string file_path, std::optional<std::string> printer, std::uint32_t copies,
                        std::optional<std::string> range, bool grayscale) {
  // Print files are written to the program's private temporary folder, which nobody else
  // can write to; a file anywhere else is not ours to hand to the spooler.
  auto folder = platform::private_temp_dir();
  if (std::holds_alternative<platform::FolderError>(folder)) return InvokeAnswer::error(std::string(kNotOwnPrintFile));
  const std::optional<std::string> checked = check_print_file(file_path, std::get<std::filesystem::path>(folder));
  if (!checked) return InvokeAnswer::error(std::string(kNotOwnPrintFile));

  // file_path is moved from here on, so the check above has to come first. lp_arguments receives
  // the canonical path from that check as the path text.
  const PrintRequest request{std::move(file_path), std::move(printer), copies, std::move(range), grayscale};
  auto arguments = lp_arguments(request, *checked);
  if (auto* refused = std::get_if<std::string>(&arguments)) return InvokeAnswer::error(*refused);
  return wrap_print_result(platform::run_program("lp", std::get<std::vector<std::string>>(arguments)));
}

}  // namespace varqel::printing
