// The framework plugins this program adds to every application's own: its panels and message
// boxes, and file access within the granted scopes.
#pragma once

#include <vector>

#include "framework/plugin.h"

namespace varqel::app {

std::vector<framework::Plugin> program_plugins();

}  // namespace varqel::app
