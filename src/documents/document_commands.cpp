/*
 * Reads, saves and probes the user's files for the page. Each command first checks the path
 * against its own list of extensions and the general path rules, and only then goes to the file
 * helpers. A failure from either stage becomes an error answer with its sentence, while success is
 * answered as JSON or raw bytes.
 */
#include "documents/document_commands.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <string>

#include "documents/file_io.h"
#include "documents/path_checks.h"

namespace varqel::documents {
namespace {

using framework::InvokeAnswer;

// Empty when the path may be used. The extension is judged first, so a wrong type gets the
// caller's sentence even if the path has other faults.
std::optional<Failure> check(std::string_view path, ExtensionList extensions, std::string_view wrong_type) {
  if (!has_allowed_extension(path, extensions)) return Failure{std::string(wrong_type)};
  return validate_path(path);
}

InvokeAnswer refuse(Failure failure) { return InvokeAnswer::error(std::move(failure.sentence)); }


}  // namespace

InvokeAnswer read_document(const std::string& path) {
  if (auto refused = check(path, kDocumentsToRead, "This file type cannot be opened.")) return refuse(*refused);
  auto content = read_file_limited(path, kDocumentLimit, "a document");
  if (auto* failed = std::get_if<Failure>(&content)) return refuse(std::move(*failed));
  auto& text = std::get<std::string>(content);
  try {
    // dump throws a type_error on text that is not UTF-8, so writing the JSON string doubles as
    // the encoding check.
    return InvokeAnswer::json(nlohmann::json(text).dump());
  } catch (const nlohmann::json::type_error&) {
    return InvokeAnswer::error(in_quotes(path) + " is not a valid Varqel document (not UTF-8 text).");
  }
}

InvokeAnswer write_document(const std::string& path, const std::string& contents) {
  if (auto refused = check(path, kDocumentsToWrite, "Documents can only be saved as .vqm (or exported as .txt) files."))
    return refuse(*refused);
  // The contents reach the disk unchanged, and an existing file is replaced only after the new one
  // is complete.
  if (auto failed = save_file_atomically(path, contents)) return refuse(std::move(*failed));
  return InvokeAnswer::json("null");
}

InvokeAnswer read_text_file(const std::string& path) {
  if (auto refused = check(path, kTextToImport, "Only .txt files can be imported as text.")) return refuse(*refused);
  auto content = read_file_limited(path, kTextImportLimit, "text");
  if (auto* failed = std::get_if<Failure>(&content)) return refuse(std::move(*failed));
  // Unlike read_document, this does no UTF-8 check: the bytes go out raw, so text in another
  // encoding still reaches the page.
  return InvokeAnswer::bytes(std::move(std::get<std::string>(content)));
}

InvokeAnswer write_export_file(const std::string& path, const std::vector<std::uint8_t>& data) {
  if (auto refused = check(path, kExports, "Pictures can only be exported as .svg, .gif, .png or .jpg files."))
    return refuse(*refused);
  // Views the picture's bytes in place, without a copy; the vector outlives the save, which
  // finishes before this returns.
  const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
  if (auto failed = save_file_atomically(path, bytes)) return refuse(std::move(*failed));
  return InvokeAnswer::json("null");
}

bool is_existing_document(const std::string& path) {
  // Only the fact of a refusal counts here, so the sentence is left empty.
  if (check(path, kDocumentsToRead, "")) return false;
  struct stat info {};
  // stat follows symbolic links, and the regular-file test turns away a folder that has a
  // document's extension.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

InvokeAnswer document_exists(const std::string& path) {
  return InvokeAnswer::json(is_existing_document(path) ? "true" : "false");
}

}  // namespace varqel::documents
