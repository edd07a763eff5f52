// Decodes a command's named arguments from the page's request body.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_arguments.h"
#include "framework/invoke.h"

namespace varqel::app {

// The values in declaration order, or the sentence refusing the call
// ("invalid args `{key}` for command `{command}`: {detail}").
struct DecodedArguments {
  std::vector<ArgumentValue> values;
  std::string error;
  bool ok() const { return error.empty(); }
};

// Reads the body in one pass: byte arrays go straight into their buffers, keys the command
// does not name are skipped, and the first failing key in declaration order decides.
DecodedArguments decode_arguments(std::string_view command, std::span<const ArgumentDeclaration> arguments,
                                  const framework::InvokeBody& body);

}  // namespace varqel::app
