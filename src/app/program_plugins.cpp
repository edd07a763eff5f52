/*
 * Builds a new plugin list on each call, so the caller may move the elements out.
 */
#include "app/program_plugins.h"

namespace varqel::app {

std::vector<framework::Plugin> program_plugins() { return {framework::dialog_plugin(), framework::fs_plugin()}; }

}  // namespace varqel::app
