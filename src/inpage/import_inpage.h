// The host command that reads an InPage document's text for the page.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "framework/invoke.h"
#include "inpage/inpage_reader.h"

namespace varqel::inpage {

inline constexpr std::uint64_t kInpageLimit = 64ull * 1024 * 1024;

// The paragraphs of the .inp file at `path`, or the sentence saying why there are none.
framework::InvokeAnswer import_inpage(const std::string& path);

// The command's answer: {"paragraphs":[…],"legacy_format":…} with the keys in that order,
// or the error sentence.
framework::InvokeAnswer respond_import_inpage(std::variant<InpageImport, ReadFailure> result);

}  // namespace varqel::inpage
