#include "mcp/settings.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include <nlohmann/json.hpp>

#include "text/utf8.h"

namespace varqel::mcp {

namespace {

using nlohmann::json;

constexpr std::string_view settings_folder_name = "varqel";
constexpr std::string_view settings_file_name = "mcp_settings.json";
// The file holds three short values; anything far larger is not ours.
constexpr std::size_t max_settings_bytes = 1 << 20;

// nlohmann keeps the last of two equal keys without a word; the file must not be read
// that way, so a repeated key in the top object is refused while parsing.
struct RepeatedKey {};

std::optional<json> parse_settings_object(std::string_view text) {
  std::set<std::string> keys;
  const auto refuse_repeats = [&keys](int depth, json::parse_event_t event, json& parsed) {
    if (depth == 1 && event == json::parse_event_t::key && !keys.insert(parsed.get<std::string>()).second) {
      throw RepeatedKey{};
    }
    return true;
  };
  try {
    json parsed = json::parse(text.begin(), text.end(), refuse_repeats);
    if (!parsed.is_object()) return std::nullopt;
    return parsed;
  } catch (const json::exception&) {
    return std::nullopt;
  } catch (const RepeatedKey&) {
    return std::nullopt;
  }
}

std::string error_text(int error_number) { return std::strerror(error_number); }

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> mcp_settings_path(const std::optional<std::filesystem::path>& config_folder) {
  if (!config_folder) return std::nullopt;
  return *config_folder / settings_folder_name / settings_file_name;
}

McpSettings parse_mcp_settings(std::string_view text) {
  const McpSettings defaults;
  if (!text::is_valid_utf8(text)) return defaults;
  const std::optional<json> object = parse_settings_object(text);
  if (!object) return defaults;

  McpSettings settings;
  if (auto enabled = object->find("enabled"); enabled != object->end()) {
    if (!enabled->is_boolean()) return defaults;
    settings.enabled = enabled->get<bool>();
  }
  if (auto port = object->find("port"); port != object->end()) {
    // A whole number written without a point or an exponent, 0 to 65535.
    if (!port->is_number_unsigned() || port->get<std::uint64_t>() > 65535) return defaults;
    settings.port = static_cast<std::uint16_t>(port->get<std::uint64_t>());
  }
  if (auto token = object->find("token"); token != object->end()) {
    if (!token->is_string()) return defaults;
    settings.token = token->get<std::string>();
  }
  if (settings.port < min_mcp_port) settings.port = default_mcp_port;
  return settings;
}

McpSettings load_mcp_settings(const std::optional<std::filesystem::path>& config_folder) {
  const auto path = mcp_settings_path(config_folder);
  if (!path) return {};
  const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text;
  struct stat info {};
  bool readable = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) <= max_settings_bytes;
  char buffer[4096];
  while (readable) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || text.size() + static_cast<std::size_t>(got) > max_settings_bytes) {
      readable = got == 0;
      break;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return readable ? parse_mcp_settings(text) : McpSettings{};
}

std::string mcp_settings_text(const McpSettings& settings) {
  // The keys sort into the order the file is read in: enabled, port, token.
  const json object = {{"enabled", settings.enabled}, {"port", settings.port}, {"token", settings.token}};
  return object.dump(2, ' ', false, json::error_handler_t::replace);
}

std::optional<std::string> save_mcp_settings(const std::optional<std::filesystem::path>& config_folder,
                                             const McpSettings& settings) {
  const auto path = mcp_settings_path(config_folder);
  if (!path) return "Could not determine a config directory";
  std::error_code made;
  std::filesystem::create_directories(path->parent_path(), made);
  if (made) return "Could not create config dir: " + made.message();

  // The file holds the access token: it is written to a temporary file that is owner-only
  // from its creation, forced to disk and renamed over the old one, so the token is never
  // readable by others and a crash leaves the old file or the whole new one.
  const auto failed = [](int error_number) { return "Could not save MCP settings: " + error_text(error_number); };
  std::string temporary = path->string() + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return failed(errno);
  const std::string text = mcp_settings_text(settings);
  int error_number = 0;
  if (::fchmod(fd, 0600) != 0 || !write_all(fd, text) || ::fsync(fd) != 0) error_number = errno;
  if (::close(fd) != 0 && error_number == 0) error_number = errno;
  if (error_number == 0 && ::rename(temporary.c_str(), path->c_str()) != 0) error_number = errno;
  if (error_number != 0) {
    ::unlink(temporary.c_str());
    return failed(error_number);
  }
  return std::nullopt;
}

NewToken new_mcp_token() {
  unsigned char bytes[32];
  std::size_t filled = 0;
  while (filled < sizeof bytes) {
    const ssize_t got = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {{}, "Could not create a token: " + error_text(errno)};
    filled += static_cast<std::size_t>(got);
  }
  static constexpr char digits[] = "0123456789abcdef";
  std::string token;
  token.reserve(2 * sizeof bytes);
  for (unsigned char byte : bytes) {
    token += digits[byte >> 4];
    token += digits[byte & 0x0f];
  }
  return {std::move(token), std::nullopt};
}

}  // namespace varqel::mcp
