/*
 * Sorts a call into refused, preflight or accepted with its command name. The origin, window and
 * page address are tested first, then the method and key, and the name is decoded last.
 */
#include "framework/ipc_check.h"

#include "framework/assets.h"
#include "framework/invoke_key.h"

namespace varqel::framework {

bool is_own_page(std::string_view uri) {
  return uri.size() > page_origin.size() && uri.substr(0, page_origin.size()) == page_origin &&
         uri[page_origin.size()] == '/';
}

IpcCheck check_ipc_call(const IpcCall& call, std::string_view invoke_key) {
  IpcCheck check;
  auto refuse = [&] {
    check.refusal = "The call was refused: it did not come from this program's page.";
    return check;
  };
  if (call.origin != page_origin || !call.from_main_window || !is_own_page(call.page_uri)) return refuse();
  // A browser's preflight does not carry the key, so it has to be settled before the key is
  // tested.
  if (call.method == "OPTIONS") {
    check.preflight = true;
    return check;
  }
  if (call.method != "POST" || !call.key || !same_key(invoke_key, *call.key)) return refuse();
  constexpr std::string_view prefix = "ipc://localhost/";
  if (!call.uri.starts_with(prefix)) return refuse();
  std::string_view encoded = call.uri.substr(prefix.size());
  // The query is cut off before decoding, so an encoded %3F stays part of the name.
  encoded = encoded.substr(0, encoded.find_first_of("?#"));
  auto command = percent_decode(encoded);
  if (!command || command->empty()) return refuse();
  check.command = std::move(*command);
  return check;
}

}  // namespace varqel::framework
