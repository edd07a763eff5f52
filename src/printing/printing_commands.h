// The two printing commands: the spooler's printers, and handing a print file to it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/invoke.h"

namespace varqel::printing {

// [{"name", "is_default"}, …] from `lpstat -e` and `lpstat -d`; an empty list when the
// listing fails, an error only when lpstat cannot be started.
framework::InvokeAnswer list_printers();

// The spooler's answer (its trimmed output, such as the request id line) as a JSON string.
framework::InvokeAnswer print_file(std::string file_path, std::optional<std::string> printer, std::uint32_t copies,
                                   std::optional<std::string> range, bool grayscale);

}  // namespace varqel::printing
