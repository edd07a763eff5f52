// Sending the user's three Urdu word lists to the collection address, one HTTPS POST each.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "framework/invoke.h"
#include "update/http_agent.h"

namespace varqel::userwords {

// The body of one list: the words joined by CR LF, plus a final CR LF; none when it is empty.
std::optional<std::pair<std::string, std::string>> word_list_upload_text(const std::filesystem::path& folder,
                                                                         std::string_view file_name);

// The multipart body that carries one list under the field "file".
std::string word_upload_body(std::string_view boundary, std::string_view file_name, std::string_view text);

// The first https address in an address page's text, cut at white space, quotes and angle
// brackets, without trailing full stops, commas and semicolons.
std::optional<std::string> find_upload_address(std::string_view page_text);

// Where the settings and the lists come from, and how requests go out (tests give their own).
struct UploadSources {
  std::function<std::optional<std::string>(std::string_view key)> settings_value;
  std::function<update::HttpAgent(unsigned seconds)> new_agent;
  std::function<std::variant<std::filesystem::path, std::string>()> lists_folder;
};

// {"sent":[…],"url":…} as JSON text, or the failure's sentence.
framework::InvokeAnswer send_user_words(const UploadSources& sources);

// The asynchronous command (runs on the worker pool).
framework::InvokeAnswer upload_user_words();

}  // namespace varqel::userwords
