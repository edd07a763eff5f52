// Tool calls carried to the editor in the window "main" and its answers carried back.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "text/held_texts.h"

namespace varqel::mcp {

// Sends the editor one call (the payload of the event "mcp-call" to the window "main");
// answers the framework's error text when it cannot.
using EditorLink = std::function<std::optional<std::string>(const nlohmann::json& payload)>;

inline constexpr std::chrono::milliseconds editor_answer_limit{60'000};

class EditorRelay {
 public:
  // Without a link, calls fail as "Varqel is still starting." until one is attached.
  explicit EditorRelay(EditorLink editor = {}, std::chrono::milliseconds answer_limit = editor_answer_limit);

  // The program attaches its window once it is set up.
  void attach_editor(EditorLink editor);

  // Hands the call to the editor and waits for its answer (at most the limit, on the
  // monotonic clock); answers the tool result, with isError for every failure.
  nlohmann::json call_editor_tool(const std::string& tool, const nlohmann::json& arguments);

  // The editor's answer to call `id`; an id that is not waiting is ignored.
  void respond(std::uint64_t id, bool ok, nlohmann::json result);

  // The same answer as the JSON text of its value; text that cannot be read fails the call.
  void respond_encoded(std::uint64_t id, bool ok, std::vector<std::uint8_t> json_text);

  // A text answer sent in three pieces: the JSON array of the text before and the text after
  // the long middle the host holds for the page in `held_texts` under `held_name` (the outline
  // paths of an SVG image). The middle is taken once; when it is no longer held, or the pieces
  // are not two strings, the call fails as an answer that could not be read.
  void respond_around_held_text(std::uint64_t id, const std::vector<std::uint8_t>& pieces_json,
                                text::HeldTexts& held_texts, std::string_view held_name);

  // Answers every waiting call with the failure `text`.
  void fail_all(const std::string& text);

  std::size_t waiting_calls() const;

 private:
  struct Reply {
    std::mutex mutex;
    std::condition_variable arrived;
    std::optional<nlohmann::json> value;   // ok
    std::optional<std::string> failure;    // not ok
    bool done() const { return value || failure; }
  };

  void deliver(std::uint64_t id, const std::function<void(Reply&)>& fill);

  mutable std::mutex editor_mutex_;
  EditorLink editor_;
  std::chrono::milliseconds answer_limit_;
  mutable std::mutex pending_mutex_;
  std::map<std::uint64_t, std::shared_ptr<Reply>> pending_;
};

// The call ids are counted once for the whole program, from 1, across server restarts.
std::uint64_t next_mcp_call_id();

}  // namespace varqel::mcp
