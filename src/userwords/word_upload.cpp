/*
 * Sends the user's Urdu word lists to an upload address as multipart forms, one request for each
 * list. send_user_words gathers the lists that have words, settles the address, either from the
 * settings or by searching a fetched page, and only then posts. The folder lookup, the settings
 * and the HTTP client come in through UploadSources, which upload_user_words fills with the real
 * ones. The first failure ends the run with an error answer.
 */
#include "userwords/word_upload.h"

#include <unistd.h>

#include <exception>
#include <vector>

#include <nlohmann/json.hpp>

#include "program/settings_file.h"
#include "text/utf8.h"
#include "userwords/word_list_file.h"
#include "userwords/word_lists_folder.h"

namespace varqel::userwords {

namespace {

constexpr unsigned upload_seconds = 30;
constexpr std::size_t address_page_cap = 10 * 1024 * 1024;
// These names must match the urdu entries of word_categories, from which add_user_word takes its
// file names; a list not named here is not sent.
constexpr std::string_view urdu_lists[] = {"isam.txt", "fale.txt", "namaloom.txt"};

// Unicode White_Space, plus the characters that end an address inside HTML.
bool ends_a_piece(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0x85: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
    case '"': case '\'': case '<': case '>':
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

}  // namespace

std::optional<std::pair<std::string, std::string>> word_list_upload_text(const std::filesystem::path& folder,
                                                                         std::string_view file_name) {
  // Works from the parsed words, not the file's bytes, so a UTF-16 list goes out as UTF-8 with CR
  // LF. A missing, unreadable or blank list gives nothing.
  const std::vector<std::string> words = read_word_list(folder / file_name);
  if (words.empty()) return std::nullopt;
  std::string text;
  for (const std::string& word : words) text += word + "\r\n";
  return std::pair{std::string(file_name), std::move(text)};
}

std::string word_upload_body(std::string_view boundary, std::string_view file_name, std::string_view text) {
  std::string body;
  body.reserve(text.size() + 300);
  // With boundary B the part opens with --B and the form closes with --B--. The CR LF before the
  // closing line belongs to the delimiter, not to the text.
  body.append("--").append(boundary).append("\r\n");
  body.append("Content-Disposition: form-data; name=\"file\"; filename=\"").append(file_name).append("\"\r\n");
  body.append("Content-Type: text/plain; charset=utf-8\r\n\r\n");
  body.append(text);
  body.append("\r\n--").append(boundary).append("--\r\n");
  return body;
}

std::optional<std::string> find_upload_address(std::string_view page_text) {
  std::size_t start = 0;
  for (std::size_t offset = 0;; ) {
    const bool at_end = offset >= page_text.size();
    text::DecodedChar character{0, 1};
    if (!at_end) character = text::decode_utf8_at(page_text, offset);
    // The end of the text closes the last piece as a separator would, so an address at the very
    // end is found. In href="X" the quotes cut out href= and then X, and the first piece that is
    // an https address wins.
    if (at_end || ends_a_piece(character.value)) {
      std::string piece = update::upgrade_to_https(page_text.substr(start, offset - start));
      if (update::is_https_address(piece)) {
        while (!piece.empty() && (piece.back() == '.' || piece.back() == ',' || piece.back() == ';')) piece.pop_back();
        return piece;
      }
      if (at_end) return std::nullopt;
      start = offset + character.length;
    }
    offset += character.length;
  }
}

framework::InvokeAnswer send_user_words(const UploadSources& sources) {
  auto folder = sources.lists_folder();
  if (auto* failure = std::get_if<std::string>(&folder)) return framework::InvokeAnswer::error(*failure);
  std::vector<std::pair<std::string, std::string>> lists;
  for (std::string_view name : urdu_lists) {
    if (auto list = word_list_upload_text(std::get<std::filesystem::path>(folder), name)) lists.push_back(*list);
  }
  if (lists.empty()) return framework::InvokeAnswer::error("You haven't added any words yet.");

  std::string address;
  if (auto configured = sources.settings_value("WordsUploadUrl")) {
    std::string upgraded = update::upgrade_to_https(*configured);
    // A configured address with another scheme leaves address empty, so the page is searched
    // instead.
    if (update::is_https_address(upgraded)) address = std::move(upgraded);
  }
  if (address.empty()) {
    const std::string page = update::upgrade_to_https(
        sources.settings_value("WordsAddressUrl").value_or(std::string(program::default_words_address_url)));
    if (!update::is_https_address(page)) {
      return framework::InvokeAnswer::error(
          "No https:// upload address is set. Put WordsUploadUrl=https://… in VarqelMultiplatform.ini.");
    }
    // One byte past the cap tells a page that is too long from one that just fits.
    const update::HttpResult fetched = sources.new_agent(upload_seconds).get(page, {}, address_page_cap + 1);
    if (!fetched.answer) return framework::InvokeAnswer::error("Could not reach " + page + ": " + fetched.error);
    if (fetched.answer->body.size() > address_page_cap) {
      return framework::InvokeAnswer::error("Could not read " + page + ": the page is larger than 10 MiB");
    }
    auto found = find_upload_address(text::replace_malformed_utf8(fetched.answer->body));
    if (!found) return framework::InvokeAnswer::error(page + " did not contain an https:// upload address.");
    address = std::move(*found);
  }

  // The body puts two more dashes before these four: in process 4242 the part opens with
  // ------VarqelWords4242.
  const std::string boundary = "----VarqelWords" + std::to_string(getpid());
  const update::HttpHeaders headers = {{"Content-Type", "multipart/form-data; boundary=" + boundary},
                                       {"User-Agent", update::user_agent()}};
  nlohmann::ordered_json result;
  result["sent"] = nlohmann::json::array();
  for (const auto& [name, text] : lists) {
    // With a cap of 0 the first byte of the answer's body ends the transfer as a success, so only
    // the status or a failed transfer decides.
    const update::HttpResult sent =
        sources.new_agent(upload_seconds).post(address, headers, word_upload_body(boundary, name, text), 0);
    // Lists posted before the failure stay sent, though the error answer does not name them.
    if (!sent.answer) return framework::InvokeAnswer::error("Could not send " + name + ": " + sent.error);
    result["sent"].push_back(name);
  }
  result["url"] = address;
  return framework::InvokeAnswer::json(result.dump());
}

framework::InvokeAnswer upload_user_words() {
  // Exceptions from the steps below, JSON writing included, become an error answer instead of
  // leaving the command.
  try {
    return send_user_words({program::read_settings_value, update::new_http_agent, word_lists_folder});
  } catch (const std::exception& failure) {
    return framework::InvokeAnswer::error(std::string("Upload stopped: ") + failure.what());
  }
}

}  // namespace varqel::userwords
