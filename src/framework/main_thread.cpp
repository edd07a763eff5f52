/*
 * Hands work to GLib's default main context as a heap copy of the function. GLib calls run_once,
 * then release, which frees the copy.
 */
#include "framework/main_thread.h"

#include <glib.h>

namespace varqel::framework {

namespace {

gboolean run_once(gpointer data) {
  (*static_cast<std::function<void()>*>(data))();
  // Removing the source keeps the loop from running the work again.
  return G_SOURCE_REMOVE;
}

void release(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

void run_on_main(std::function<void()> work) {
  g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, run_once, new std::function<void()>(std::move(work)),
                             release);
}

void run_on_main_later(std::function<void()> work, Turn turn) {
  // The idle source is queued even when the caller is on the main thread.
  g_idle_add_full(turn == Turn::first ? G_PRIORITY_HIGH : G_PRIORITY_DEFAULT_IDLE, run_once, new std::function<void()>(std::move(work)), release);
}

}  // namespace varqel::framework
