#include "inpage/import_inpage.h"

#include "documents/file_io.h"
#include "documents/path_checks.h"

namespace varqel::inpage {
namespace {

constexpr std::string_view kInpageExtension[] = {"inp"};

// The paragraphs as a JSON array. They are valid UTF-8 by construction (the reader builds
// them from its own tables), so only quotes, backslashes and control characters need escapes.
void append_json_strings(std::string& out, const std::vector<std::string>& strings) {
  static constexpr char hex[] = "0123456789abcdef";
  std::size_t size = out.size() + 2;
  for (const std::string& text : strings) size += text.size() + 3;
  out.reserve(size);
  out += '[';
  for (std::size_t i = 0; i < strings.size(); ++i) {
    if (i > 0) out += ',';
    out += '"';
    for (const char c : strings[i]) {
      const auto byte = static_cast<unsigned char>(c);
      if (c == '"' || c == '\\') {
        out += '\\';
        out += c;
      } else if (byte < 0x20) {
        out += "\\u00";
        out += hex[byte >> 4];
        out += hex[byte & 0xF];
      } else {
        out += c;
      }
    }
    out += '"';
  }
  out += ']';
}

}  // namespace

framework::InvokeAnswer respond_import_inpage(const std::variant<InpageImport, ReadFailure>& result) {
  if (const auto* failed = std::get_if<ReadFailure>(&result)) return framework::InvokeAnswer::error(failed->sentence);
  const auto& imported = std::get<InpageImport>(result);
  std::string body = R"({"paragraphs":)";
  append_json_strings(body, imported.paragraphs);
  body += imported.legacy_format ? R"(,"legacy_format":true})" : R"(,"legacy_format":false})";
  return framework::InvokeAnswer::json(std::move(body));
}

framework::InvokeAnswer import_inpage(const std::string& path) {
  if (!documents::has_allowed_extension(path, kInpageExtension))
    return framework::InvokeAnswer::error("Only InPage documents (.inp) can be imported here.");
  if (auto refused = documents::validate_path(path)) return framework::InvokeAnswer::error(refused->sentence);
  auto content = documents::read_file_limited(path, kInpageLimit, "an InPage document");
  if (auto* failed = std::get_if<documents::Failure>(&content)) return framework::InvokeAnswer::error(failed->sentence);
  const auto& bytes = std::get<std::string>(content);
  return respond_import_inpage(
      read_inpage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
}

}  // namespace varqel::inpage
