// The setup hook, run once when the window "main" is about to appear, and the cell that
// holds the running application for code on other threads.
#pragma once

#include <atomic>

#include "framework/application.h"

namespace varqel::app {

// Written at most once, readable from any thread; empty until the setup hook runs.
class AppHandleCell {
 public:
  // Keeps the first application it is given; answers whether this one was stored.
  bool set(framework::Application* app) {
    framework::Application* empty = nullptr;
    return app_.compare_exchange_strong(empty, app);
  }
  framework::Application* get() const { return app_.load(); }

 private:
  std::atomic<framework::Application*> app_{nullptr};
};

extern AppHandleCell app_handle_cell;

// Stores the application handle, starts the automation server when it is switched on (a
// failure is logged under "mcp"), then gives the window "main" its icon (a failure is
// logged under "startup"). Never fails: the program runs on.
void setup_app(framework::Application& app);

}  // namespace varqel::app
