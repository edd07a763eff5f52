// Every command the page can call, as data: the framework's plugins and the program's command
// table. The page's client and its test double are checked against it.
#pragma once

#include <nlohmann/json.hpp>

namespace varqel::app {

// [{name, permission: "always" | "granted", arguments: [{key, type, payload}], answer: "json" | "bytes"}]
nlohmann::json command_catalogue();

}  // namespace varqel::app
