// What the update check reports about this computer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varqel::update {

struct SystemFacts {
  std::optional<std::string> os_version;  // os-release VERSION_ID, e.g. "12"
  std::optional<std::string> os_name;     // os-release PRETTY_NAME, e.g. "Debian GNU/Linux 12 (bookworm)"
  std::string arch;                       // "arm64" on an ARM processor, else "x64"
};

// Reads /etc/os-release (else /usr/lib/os-release) and the machine's processor.
SystemFacts read_system_facts();

// The value of KEY=value in os-release text, with shell quoting taken off; none when the key
// is missing or its value is empty.
std::optional<std::string> os_release_value(std::string_view text, std::string_view key);

// The processor name of `uname -m` as the update feed names it.
std::string feed_arch(std::string_view machine);

}  // namespace varqel::update
