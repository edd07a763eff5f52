#include "inpage/import_inpage.h"

#include <nlohmann/json.hpp>

#include "documents/file_io.h"
#include "documents/path_checks.h"

namespace varqel::inpage {
namespace {

constexpr std::string_view kInpageExtension[] = {"inp"};

}  // namespace

framework::InvokeAnswer respond_import_inpage(const std::variant<InpageImport, ReadFailure>& result) {
  if (const auto* failed = std::get_if<ReadFailure>(&result)) return framework::InvokeAnswer::error(failed->sentence);
  const auto& imported = std::get<InpageImport>(result);
  std::string body = R"({"paragraphs":)";
  body += nlohmann::json(imported.paragraphs).dump();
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
