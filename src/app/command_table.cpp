// The command table. One line per command: its name, its arguments in the order they are
// decoded, what the calling window needs (the program's own commands: Always), and its
// body with where it runs.
//
// Attaching a body: write the command in your subsystem as a plain function whose
// parameters are the decoded arguments, in the table's order, with these types:
//   text std::string            optional text std::optional<std::string>
//   bytes std::vector<std::uint8_t>      list of text std::vector<std::string>
//   number float                optional number std::optional<float>
//   flag bool                   u16/u32/u64 std::uint16_t/std::uint32_t/std::uint64_t
//   any JSON nlohmann::json
// returning framework::InvokeAnswer (json(text), bytes(raw) or error(sentence)); a command
// answering bytes says so after its body (AnswerKind::Bytes). E.g.
//   // src/documents/document_commands.h
//   framework::InvokeAnswer read_document(std::string path);
// then include its header below and give the entry body<&fn>(),
//   {"read_document", {arg::text("path")}, Always, body<&documents::read_document>()},
// or, for a command that runs as a task on the worker pool, body<&fn>(Runs::Async).
// and link the subsystem's library into varqel_app (src/app/CMakeLists.txt). A body whose
// parameter types differ from the declared arguments does not compile.

#include "app/command_table.h"

#include <algorithm>

#include "account/account_commands.h"
#include "app/log_error_command.h"
#include "app/mcp_commands.h"
#include "app/process_user_fonts.h"
#include "documents/document_commands.h"
#include "inpage/import_inpage.h"
#include "printing/printing_commands.h"
#include "shaping/layout_text.h"
#include "shaping/shape_text.h"
#include "shell/launch_options.h"
#include "shell/link_opening.h"
#include "update/update_check.h"
#include "userwords/user_words_commands.h"
#include "userwords/word_upload.h"

namespace varqel::app {

namespace {

using enum framework::WindowPermission;
using framework::AnswerKind;

constexpr CommandDeclaration commands[] = {
    {"log_error", {arg::text("source"), arg::text("message")}, Always, body<&log_error>()},
    {"read_document", {arg::text("path")}, Always, body<&documents::read_document>()},
    {"write_document", {arg::text("path"), arg::text("contents")}, Always, body<&documents::write_document>()},
    {"read_text_file", {arg::text("path")}, Always, body<&documents::read_text_file>(), AnswerKind::Bytes},
    {"document_exists", {arg::text("path")}, Always, body<&documents::document_exists>()},
    {"layout_text",
     {arg::text("text"), arg::bytes("fontBytes"), arg::number("fontSize"), arg::number("frameWidth"),
      arg::optional_text("align"), arg::optional_number("lineHeight"), arg::optional_number("pad"),
      arg::optional_number("top"), arg::optional_text("outlines"), arg::optional_u32_list("lineBreaks"),
      arg::optional_text("glyphs"), arg::optional_u32_list("knownOutlines")},
     Always, body<&shaping::layout_text>(Runs::Async)},
    {"shape_text", {arg::text("text"), arg::bytes("fontBytes"), arg::number("fontSize")}, Always,
     body<&shaping::shape_text>(Runs::Async)},
    {"list_user_fonts", {}, Always, body<&list_user_fonts>()},
    {"user_fonts_folder", {}, Always, body<&user_fonts_folder>()},
    {"read_user_font", {arg::text("path")}, Always, body<&read_user_font>(), AnswerKind::Bytes},
    {"add_user_fonts", {arg::text_list("paths")}, Always, body<&add_user_fonts>()},
    {"remove_user_font", {arg::text("path")}, Always, body<&remove_user_font>()},
    {"open_user_fonts_folder", {}, Always, body<&open_user_fonts_folder>()},
    {"open_url", {arg::text("url")}, Always, body<&shell::open_url>()},
    {"launch_options", {}, Always, body<&shell::launch_options>()},
    {"import_inpage", {arg::text("path")}, Always, body<&inpage::import_inpage>()},
    // lpstat and lp wait on the spooler (a large print file, a slow or remote scheduler): the
    // window goes on drawing and taking keys meanwhile.
    {"list_printers", {}, Always, body<&printing::list_printers>(Runs::Async)},
    {"print_file",
     {arg::text("filePath"), arg::optional_text("printer"), arg::u32("copies"), arg::optional_text("range"),
      arg::flag("grayscale")},
     Always, body<&printing::print_file>(Runs::Async)},
    {"write_export_file", {arg::text("path"), arg::bytes("data")}, Always, body<&documents::write_export_file>()},
    {"list_user_words", {}, Always, body<&userwords::list_user_words>()},
    {"add_user_word", {arg::text("category"), arg::text("word")}, Always, body<&userwords::add_user_word>()},
    {"open_user_words_folder", {}, Always, body<&userwords::open_user_words_folder>()},
    {"upload_user_words", {}, Always, body<&userwords::upload_user_words>(Runs::Async)},
    {"mcp_status", {}, Always, body<&mcp_status>()},
    {"mcp_set_enabled", {arg::flag("enabled")}, Always, body<&mcp_set_enabled>()},
    {"mcp_set_port", {arg::u16("port")}, Always, body<&mcp_set_port>()},
    {"mcp_regenerate_token", {}, Always, body<&mcp_regenerate_token>()},
    {"mcp_respond", {arg::u64("id"), arg::flag("ok"), arg::json_payload("result"), arg::optional_text("heldText")},
     Always, body<&mcp_respond>()},
    {"check_update", {}, Always, body<&update::check_update>(Runs::Async)},
    // The keyring may take its time (or ask to be unlocked): never on the window's thread.
    {"get_ai_settings", {}, Always,
     body<static_cast<framework::InvokeAnswer (*)()>(&account::get_ai_settings)>(Runs::Async)},
    {"set_ai_settings", {arg::text("provider"), arg::text("apiKey"), arg::text("model")}, Always,
     body<static_cast<framework::InvokeAnswer (*)(std::string, std::string, std::string)>(&account::set_ai_settings)>(
         Runs::Async)},
    {"clear_ai_key", {}, Always,
     body<static_cast<framework::InvokeAnswer (*)()>(&account::clear_ai_key)>(Runs::Async)},
    {"desktop_ai", {arg::any_json("body")}, Always, body<&account::desktop_ai>(Runs::Async)},
    {"desktop_account", {arg::text("action")}, Always, body<&account::desktop_account>(Runs::Async)},
};

constexpr bool has_body(const CommandDeclaration& command) { return command.body.call != nullptr; }

constexpr bool body_matches_arguments(const CommandDeclaration& command) {
  const auto arguments = command.arguments();
  return std::ranges::equal(arguments, command.body.parameter_types, {}, &ArgumentDeclaration::type);
}

constexpr bool names_are_unique() {
  for (std::size_t i = 0; i < std::size(commands); ++i) {
    for (std::size_t j = i + 1; j < std::size(commands); ++j) {
      if (commands[i].name == commands[j].name) return false;
    }
  }
  return true;
}

static_assert(std::size(commands) == 34);
static_assert(names_are_unique());
static_assert(std::ranges::all_of(commands, has_body), "every command has a body");
static_assert(std::ranges::all_of(commands, body_matches_arguments),
              "a command's body must take the declared arguments, in order, with their types");

}  // namespace

const CommandDeclaration* find_command(std::string_view name) noexcept {
  // string_view equality compares the lengths first, so most names cost one comparison.
  for (const CommandDeclaration& command : commands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

std::span<const CommandDeclaration> command_table() noexcept { return commands; }

}  // namespace varqel::app
