// The host side of the page's named commands.
#pragma once

#include "framework/invoke.h"

namespace varqel::app {

// Selects one of the program's commands by its exact name, decodes its arguments and runs
// it, on the calling thread or, when its declaration says Runs::Async, as a task; the answer
// goes to request.reply. Answers false, leaving the request unused, when the name is
// unknown (the transport then answers "Command {} not found").
bool dispatch_command(framework::InvokeRequest&& request);

}  // namespace varqel::app
