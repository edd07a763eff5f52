/*
 * Takes a path through to the command's answer: the extension and path checks come before the file
 * is mapped, mapping is given the size limit, and the first step to fail returns its error
 * sentence. Only mapped bytes reach read_inpage.
 */
#include "inpage/import_inpage.h"

#include "documents/mapped_file.h"
#include "documents/path_checks.h"

namespace varqel::inpage {
namespace {

constexpr std::string_view kInpageExtension[] = {"inp"};

}  // namespace

framework::InvokeAnswer respond_import_inpage(std::variant<InpageImport, ReadFailure> result) {
  if (auto* failed = std::get_if<ReadFailure>(&result)) return framework::InvokeAnswer::error(std::move(failed->sentence));
  return framework::InvokeAnswer::json(std::move(std::get<InpageImport>(result).json));
}

framework::InvokeAnswer import_inpage(const std::string& path) {
  if (!documents::has_allowed_extension(path, kInpageExtension))
    return framework::InvokeAnswer::error("Only InPage documents (.inp) can be imported here.");
  if (auto refused = documents::validate_path(path)) return framework::InvokeAnswer::error(refused->sentence);
  auto file = documents::map_file_limited(path, kInpageLimit, "an InPage document");
  if (auto* failed = std::get_if<documents::Failure>(&file)) return framework::InvokeAnswer::error(failed->sentence);
  // `file` is a local, so the bytes stay mapped until the reader has built its own JSON string.
  return respond_import_inpage(read_inpage(std::get<documents::MappedFile>(file).bytes()));
}

}  // namespace varqel::inpage
