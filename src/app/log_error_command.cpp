#include "app/log_error_command.h"

#include <nlohmann/json.hpp>

#include "program/error_log.h"
#include "text/utf8.h"

namespace varqel::app {

framework::InvokeAnswer log_error(std::string source, std::string message) {
  const program::ErrorLogWrite written =
      program::write_error_log(text::first_scalars(source, 60), text::first_scalars(message, 8000));
  if (!written.ok()) return framework::InvokeAnswer::error(written.error);
  // A path that is not UTF-8 is shown with U+FFFD in place of the bad bytes.
  return framework::InvokeAnswer::json(
      nlohmann::json(written.path.string()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace varqel::app
