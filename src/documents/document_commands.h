// The bodies of the four document commands, given their decoded arguments.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/invoke.h"

namespace varqel::documents {

// The document's text as a JSON string.
framework::InvokeAnswer read_document(const std::string& path);
// null once the text is safely on disk.
framework::InvokeAnswer write_document(const std::string& path, const std::string& contents);
// null once an exported picture (.svg, .gif, .png, .jpg, .jpeg) is safely on disk.
framework::InvokeAnswer write_export_file(const std::string& path, const std::vector<std::uint8_t>& data);
// The file's bytes unchanged, as a raw byte answer.
framework::InvokeAnswer read_text_file(const std::string& path);
// Whether a readable document file is there; every failure is false, never an error.
bool is_existing_document(const std::string& path);
// The same as a JSON boolean.
framework::InvokeAnswer document_exists(const std::string& path);

}  // namespace varqel::documents
