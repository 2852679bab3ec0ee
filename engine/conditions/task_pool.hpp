// The bounded set of threads that runs the concurrent parts of the reads and the requests of a
// snapshot, in place of a new thread per part. A task no worker has started yet runs on the thread
// that waits for it, so parts that wait on parts never deadlock, whatever the pool's size. A task
// carries the sample watches of the thread that started it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "conditions/sample_watch.hpp"

namespace tarrowind::conditions {

// One unit of work and its outcome, shared by the pool and the waiting handle.
class TaskState {
 public:
  virtual ~TaskState() = default;

  // Runs the work here unless another thread already took it; returns once it is done.
  void runOrWait();
  // Waits at most `limit` for the work; false when it is still not done. Never runs it here.
  bool waitFor(std::chrono::milliseconds limit);
  // Runs the work when no thread has taken it yet (the pool's workers call this).
  void runIfUnclaimed();

 protected:
  virtual void work() = 0;

 private:
  bool claim();

  std::atomic<bool> claimed_{false};
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
};

class TaskPool {
 public:
  explicit TaskPool(std::size_t workers);
  ~TaskPool();  // runs or drops what is queued, then joins every worker
  TaskPool(const TaskPool&) = delete;
  TaskPool& operator=(const TaskPool&) = delete;

  void post(std::shared_ptr<TaskState> task);

 private:
  void workLoop();

  std::mutex mutex_;
  std::condition_variable queued_cv_;
  std::deque<std::shared_ptr<TaskState>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

// The process's pool: enough workers for one uncached read's requests to go out together.
inline constexpr std::size_t kPoolWorkers = 16;
TaskPool& taskPool();

template <typename Result>
class TypedTask final : public TaskState {
 public:
  TypedTask(std::function<Result()> fn, WatchChain watches)
      : fn_(std::move(fn)), watches_(watches) {}

  Result take() {
    if (error_) std::rethrow_exception(error_);
    if constexpr (!std::is_void_v<Result>) return std::move(*value_);
  }

 protected:
  void work() override {
    const AdoptWatches adopted(watches_);
    try {
      if constexpr (std::is_void_v<Result>) {
        fn_();
      } else {
        value_.emplace(fn_());
      }
    } catch (...) {
      error_ = std::current_exception();
    }
  }

 private:
  std::function<Result()> fn_;
  WatchChain watches_;
  std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> value_{};
  std::exception_ptr error_;
};

// The handle of a posted task. Its destructor waits for work that has started (it may use what the
// starter holds on its stack) and runs work that has not, so nothing outlives the starter.
template <typename Result>
class Task {
 public:
  Task() = default;
  explicit Task(std::shared_ptr<TypedTask<Result>> state) : state_(std::move(state)) {}
  Task(Task&&) noexcept = default;
  Task& operator=(Task&& other) noexcept {
    finish();
    state_ = std::move(other.state_);
    return *this;
  }
  ~Task() { finish(); }

  bool valid() const { return state_ != nullptr; }

  // The work's result, or its exception; once only.
  Result get() {
    auto state = std::move(state_);
    state->runOrWait();
    return state->take();
  }

 private:
  void finish() {
    if (state_) state_->runOrWait();
    state_.reset();
  }

  std::shared_ptr<TypedTask<Result>> state_;
};

// Starts `work` on the pool, under the calling thread's sample watches.
template <typename Work>
auto runTask(Work work) {
  using Result = std::invoke_result_t<Work&>;
  auto state = std::make_shared<TypedTask<Result>>(std::function<Result()>(std::move(work)),
                                                   currentWatches());
  taskPool().post(state);
  return Task<Result>(std::move(state));
}

}  // namespace tarrowind::conditions
