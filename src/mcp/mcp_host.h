// The automation server's life on the host: its settings, the token in force, starting and
// stopping the server, its status, and the relay of tool calls to the editor.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "mcp/editor_relay.h"
#include "mcp/http_server.h"
#include "mcp/settings.h"

namespace varqel::mcp {

struct McpStatus {
  bool enabled = false;
  bool running = false;
  std::uint16_t port = default_mcp_port;
  std::string url;
  std::string token;
  std::optional<std::string> error;

  // enabled, running, port, url, token, error (null when none).
  nlohmann::json to_json() const;
};

// A command's answer: the status, or the sentence saying what failed.
using StatusOrError = std::variant<McpStatus, std::string>;

struct McpHostOptions {
  std::function<std::optional<std::filesystem::path>()> config_folder;
  EditorLink editor;  // may be attached later
  std::chrono::milliseconds answer_limit = editor_answer_limit;
  ConnectionLimits connections;
};

class McpHost {
 public:
  explicit McpHost(McpHostOptions options);
  ~McpHost();
  McpHost(const McpHost&) = delete;
  McpHost& operator=(const McpHost&) = delete;

  void attach_editor(EditorLink editor) { shared_->relay.attach_editor(std::move(editor)); }

  // Starts the server with these settings (stopping a running one first); answers the
  // failure sentence. A listen failure is also kept for the status.
  std::optional<std::string> start(const McpSettings& settings);
  // Stops a running server and answers every waiting tool call as switched off.
  void stop();

  // At program start: starts the server when the settings are enabled; answers a failure.
  std::optional<std::string> start_if_enabled();

  McpStatus status();
  StatusOrError set_enabled(bool enabled);
  StatusOrError set_port(std::uint16_t port);
  StatusOrError regenerate_token();
  void respond(std::uint64_t id, bool ok, nlohmann::json result) { shared_->relay.respond(id, ok, std::move(result)); }
  void respond_encoded(std::uint64_t id, bool ok, std::vector<std::uint8_t> json_text) {
    shared_->relay.respond_encoded(id, ok, std::move(json_text));
  }

  void respond_around_held_text(std::uint64_t id, const std::vector<std::uint8_t>& pieces_json,
                                text::HeldTexts& held_texts, std::string_view held_name) {
    shared_->relay.respond_around_held_text(id, pieces_json, held_texts, held_name);
  }

  std::size_t waiting_calls() const { return shared_->relay.waiting_calls(); }

 private:
  McpSettings load() const { return load_mcp_settings(options_.config_folder()); }
  std::optional<std::string> save(const McpSettings& settings) const {
    return save_mcp_settings(options_.config_folder(), settings);
  }
  void set_current_token(std::string token);

  // What request threads use: shared with them, since they may outlive a stop.
  struct Shared {
    EditorRelay relay;
    std::mutex token_mutex;
    std::string token;  // the token in force
    std::string current_token();
  };

  McpHostOptions options_;
  std::shared_ptr<Shared> shared_;

  std::mutex state_mutex_;
  std::shared_ptr<McpHttpServer> server_;
  std::thread server_thread_;
  std::uint16_t running_port_ = default_mcp_port;
  std::optional<std::string> last_error_;
};

}  // namespace varqel::mcp
