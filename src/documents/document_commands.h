// The bodies of the four document commands, given their decoded arguments.
#pragma once

#include <string_view>

#include "framework/invoke.h"

namespace varqel::documents {

// The document's text as a JSON string.
framework::InvokeAnswer read_document(std::string_view path);
// null once the text is safely on disk.
framework::InvokeAnswer write_document(std::string_view path, std::string_view contents);
// The file's bytes unchanged, as a raw byte answer.
framework::InvokeAnswer read_text_file(std::string_view path);
// Whether a readable document file is there; every failure is false.
bool document_exists(std::string_view path);

}  // namespace varqel::documents
