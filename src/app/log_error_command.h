// The page's way into the error log.
#pragma once

#include <string>

#include "framework/invoke.h"

namespace varqel::app {

// Logs the page's message, the source cut to 60 and the message to 8000 Unicode scalar
// values; answers the log file's path as a JSON string, or the log's error sentence.
framework::InvokeAnswer log_error(std::string source, std::string message);

}  // namespace varqel::app
