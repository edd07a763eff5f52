/*
 * Runs submitted functions on detached threads that share one queue, starting them in the order
 * they were queued. The mutex guards the queue, and each submission wakes one waiting worker.
 */
#include "program/task_pool.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace varqel::program {

namespace {

class TaskPool {
 public:
  TaskPool() {
    // hardware_concurrency may return 0 when the count is unknown; 0 or 1 both give two workers.
    const unsigned workers = std::max(2u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < workers; ++i) {
      std::thread([this] { work(); }).detach();
    }
  }

  void submit(std::function<void()> task) {
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    ready_.notify_one();
  }

 private:
  void work() {
    ::pthread_setname_np(::pthread_self(), "task-worker");
    for (;;) {
      std::function<void()> task;
      {
        std::unique_lock lock(mutex_);
        // The condition covers spurious wake-ups and tasks queued before this worker began to
        // wait.
        ready_.wait(lock, [this] { return !tasks_.empty(); });
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      // Runs after the lock is released, so a slow task does not block submissions or other
      // workers.
      task();
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> tasks_;
};

}  // namespace

void run_as_task(std::function<void()> task) {
  // Never destroyed, so that no worker outlives the pool it waits on.
  static TaskPool& pool = *new TaskPool();
  pool.submit(std::move(task));
}

}  // namespace varqel::program
