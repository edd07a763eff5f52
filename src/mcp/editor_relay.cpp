/*
 * Pairs calls sent to the editor with the answers that come back under their ids. call_editor_tool
 * registers a Reply, sends the call and blocks; respond and its variants, or fail_all, take the
 * entry out of pending_, fill the Reply and wake the caller. Whoever removes the entry is the one
 * that answers, so a second answer to the same id finds nothing. pending_mutex_ is released before
 * a Reply's mutex is taken, so the two are not held together.
 */
#include "mcp/editor_relay.h"

#include <string_view>
#include <utility>

#include "mcp/json_rpc.h"
#include "text/utf8.h"

namespace varqel::mcp {

namespace {

using nlohmann::json;

std::atomic<std::uint64_t> call_counter{1};

constexpr std::string_view unreadable_answer = "The editor's answer could not be read.";

// `text`: a string, or a binary value holding one encoded (see compact_json).
json tool_result(json text, bool is_error) {
  // Assigned, not listed: a braced list would copy the text, which can run to megabytes.
  json item = {{"type", "text"}};
  item["text"] = std::move(text);
  json result = {{"isError", is_error}};
  result["content"] = json::array();
  result["content"].push_back(std::move(item));
  return result;
}

json failure_result(std::string text) { return tool_result(std::move(text), true); }

// {"a":1} gives indented text plus structuredContent, [1] gives the text alone, and a string goes
// in without quotes. Invalid UTF-8 is replaced while dumping instead of throwing.
json success_result(json value) {
  // A text answer encoded already goes into the reply as it stands.
  if (value.is_binary()) return tool_result(std::move(value), false);
  json result = tool_result(value.is_string() ? std::move(value.get_ref<std::string&>())
                                               : value.dump(2, ' ', false, json::error_handler_t::replace),
                            false);
  if (value.is_object()) result["structuredContent"] = std::move(value);
  return result;
}

}  // namespace

std::uint64_t next_mcp_call_id() { return call_counter.fetch_add(1); }

EditorRelay::EditorRelay(EditorLink editor, std::chrono::milliseconds answer_limit)
    : editor_(std::move(editor)), answer_limit_(answer_limit) {}

void EditorRelay::attach_editor(EditorLink editor) {
  std::lock_guard lock(editor_mutex_);
  editor_ = std::move(editor);
}

json EditorRelay::call_editor_tool(const std::string& tool, const json& arguments) {
  EditorLink editor;
  {
    std::lock_guard lock(editor_mutex_);
    // The link is copied so that it runs without the lock, and attach_editor need not wait for a
    // send.
    editor = editor_;
  }
  if (!editor) return failure_result("Varqel is still starting.");
  const std::uint64_t id = next_mcp_call_id();
  auto reply = std::make_shared<Reply>();
  {
    std::lock_guard lock(pending_mutex_);
    // Registered before sending: an answer that arrives before the link returns must find its
    // entry.
    pending_[id] = reply;
  }
  const auto forget = [&] {
    std::lock_guard lock(pending_mutex_);
    // Finds nothing when an answer or fail_all has already taken the entry.
    if (auto found = pending_.find(id); found != pending_.end() && found->second == reply) pending_.erase(found);
  };
  if (auto error = editor({{"id", id}, {"tool", tool}, {"args", arguments}})) {
    forget();
    return failure_result("Could not reach the editor window: " + *error);
  }

  const auto deadline = std::chrono::steady_clock::now() + answer_limit_;
  std::unique_lock wait(reply->mutex);
  // The predicate is tested before sleeping too, so an answer delivered during the send is not
  // missed.
  if (!reply->arrived.wait_until(wait, deadline, [&] { return reply->done(); })) {
    wait.unlock();
    forget();
    // An answer may have slipped in between the wait and the removal: it still counts.
    wait.lock();
    if (!reply->done()) return failure_result("The editor did not answer in time.");
  }
  if (reply->failure) return failure_result(*reply->failure);
  return success_result(std::move(*reply->value));
}

void EditorRelay::deliver(std::uint64_t id, const std::function<void(Reply&)>& fill) {
  std::shared_ptr<Reply> reply;
  {
    std::lock_guard lock(pending_mutex_);
    auto found = pending_.find(id);
    if (found == pending_.end()) return;
    // This share keeps the Reply alive through the notify below, even if the caller has timed out
    // and returned.
    reply = std::move(found->second);
    pending_.erase(found);
  }
  {
    std::lock_guard lock(reply->mutex);
    fill(*reply);
  }
  reply->arrived.notify_all();
}

void EditorRelay::respond(std::uint64_t id, bool ok, json result) {
  deliver(id, [&](Reply& reply) {
    if (ok) {
      reply.value = std::move(result);
    } else {
      // A string is used bare, so "busy" reads busy; any other value becomes compact JSON, such as
      // {"code":5}.
      reply.failure = result.is_string() ? result.get<std::string>()
                                         : result.dump(-1, ' ', false, json::error_handler_t::replace);
    }
  });
}

void EditorRelay::respond_encoded(std::uint64_t id, bool ok, std::vector<std::uint8_t> json_text) {
  // With exceptions turned off, bad JSON yields a discarded value, which is tested next.
  json value = json::parse(json_text.begin(), json_text.end(), nullptr, false);
  if (value.is_discarded()) {
    return deliver(id, [](Reply& reply) { reply.failure = std::string(unreadable_answer); });
  }
  respond(id, ok, std::move(value));
}

void EditorRelay::respond_around_held_text(std::uint64_t id, const std::vector<std::uint8_t>& pieces_json,
                                           text::HeldTexts& held_texts, std::string_view held_name) {
  // Taken first, so that a faulty answer lets the held text go too.
  const std::optional<std::string> middle = held_texts.take(held_name);
  const json pieces = json::parse(pieces_json.begin(), pieces_json.end(), nullptr, false);
  const bool readable = middle && pieces.is_array() && pieces.size() == 2 && pieces[0].is_string() &&
                        pieces[1].is_string();
  if (!readable) return deliver(id, [](Reply& reply) { reply.failure = std::string(unreadable_answer); });
  json text = encoded_json_text(
      {pieces[0].get_ref<const std::string&>(), *middle, pieces[1].get_ref<const std::string&>()});
  deliver(id, [&](Reply& reply) { reply.value = std::move(text); });
}

void EditorRelay::fail_all(const std::string& text) {
  std::map<std::uint64_t, std::shared_ptr<Reply>> drained;
  {
    std::lock_guard lock(pending_mutex_);
    // Swapping empties the map in one step; calls registered afterwards are not failed by this
    // round.
    drained.swap(pending_);
  }
  for (auto& [id, reply] : drained) {
    {
      std::lock_guard lock(reply->mutex);
      reply->failure = text;
    }
    reply->arrived.notify_all();
  }
}

std::size_t EditorRelay::waiting_calls() const {
  std::lock_guard lock(pending_mutex_);
  // A call stops counting once its answer is taken for delivery, even if its thread has not woken
  // yet.
  return pending_.size();
}

}  // namespace varqel::mcp
