// The pool's workers and the claim that lets a waiting thread run a task no worker has reached.
#include "conditions/task_pool.hpp"

namespace tarrowind::conditions {

bool TaskState::claim() { return !claimed_.exchange(true); }

void TaskState::runIfUnclaimed() {
  if (!claim()) return;
  work();
  {
    std::lock_guard lock(mutex_);
    done_ = true;
  }
  done_cv_.notify_all();
}

void TaskState::runOrWait() {
  runIfUnclaimed();
  std::unique_lock lock(mutex_);
  done_cv_.wait(lock, [this] { return done_; });
}

bool TaskState::waitFor(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return done_cv_.wait_for(lock, limit, [this] { return done_; });
}

TaskPool::TaskPool(std::size_t workers) {
  workers_.reserve(workers);
  for (std::size_t i = 0; i < workers; ++i) workers_.emplace_back([this] { workLoop(); });
}

TaskPool::~TaskPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  queued_cv_.notify_all();
  for (auto& worker : workers_) worker.join();
}

void TaskPool::post(std::shared_ptr<TaskState> task) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(task));
  }
  queued_cv_.notify_one();
}

void TaskPool::workLoop() {
  while (true) {
    std::shared_ptr<TaskState> task;
    {
      std::unique_lock lock(mutex_);
      queued_cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and nothing left to run
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    task->runIfUnclaimed();
  }
}

TaskPool& taskPool() {
  static TaskPool pool(kPoolWorkers);
  return pool;
}

}  // namespace tarrowind::conditions
