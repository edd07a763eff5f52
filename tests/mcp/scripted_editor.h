// A stand-in for the editor in the window: notes each call it is sent; the test answers.
#pragma once

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "mcp/editor_relay.h"

namespace varqel::mcp::testing {

class ScriptedEditor {
 public:
  EditorLink link() {
    return [this](const nlohmann::json& payload) -> std::optional<std::string> {
      std::lock_guard lock(mutex_);
      sent_.push_back(payload);
      return std::nullopt;
    };
  }

  std::size_t count() {
    std::lock_guard lock(mutex_);
    return sent_.size();
  }

  bool wait_for(std::size_t calls, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (count() < calls) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // The n-th call sent (from 0), once it has been sent.
  nlohmann::json call(std::size_t n) {
    if (!wait_for(n + 1)) throw std::runtime_error("the editor was not sent call " + std::to_string(n));
    std::lock_guard lock(mutex_);
    return sent_[n];
  }
  std::uint64_t id_of(std::size_t n) { return call(n)["id"]; }

 private:
  std::mutex mutex_;
  std::vector<nlohmann::json> sent_;
};

}  // namespace varqel::mcp::testing
