#include "mcp/editor_relay.h"

#include <utility>

namespace varqel::mcp {

namespace {

using nlohmann::json;

std::atomic<std::uint64_t> call_counter{1};

json tool_result(std::string text, bool is_error) {
  // Assigned, not listed: a braced list would copy the text, which can run to megabytes.
  json item = {{"type", "text"}};
  item["text"] = std::move(text);
  json result = {{"isError", is_error}};
  result["content"] = json::array();
  result["content"].push_back(std::move(item));
  return result;
}

json failure_result(std::string text) { return tool_result(std::move(text), true); }

json success_result(json value) {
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
    editor = editor_;
  }
  if (!editor) return failure_result("Varqel is still starting.");
  const std::uint64_t id = next_mcp_call_id();
  auto reply = std::make_shared<Reply>();
  {
    std::lock_guard lock(pending_mutex_);
    pending_[id] = reply;
  }
  const auto forget = [&] {
    std::lock_guard lock(pending_mutex_);
    if (auto found = pending_.find(id); found != pending_.end() && found->second == reply) pending_.erase(found);
  };
  if (auto error = editor({{"id", id}, {"tool", tool}, {"args", arguments}})) {
    forget();
    return failure_result("Could not reach the editor window: " + *error);
  }

  const auto deadline = std::chrono::steady_clock::now() + answer_limit_;
  std::unique_lock wait(reply->mutex);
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
      reply.failure = result.is_string() ? result.get<std::string>()
                                         : result.dump(-1, ' ', false, json::error_handler_t::replace);
    }
  });
}

void EditorRelay::fail_all(const std::string& text) {
  std::map<std::uint64_t, std::shared_ptr<Reply>> drained;
  {
    std::lock_guard lock(pending_mutex_);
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
  return pending_.size();
}

}  // namespace varqel::mcp
