// The workers that answer connections, with a bounded wait: when every worker is busy and the
// queue of waiting connections is full, further connections go to a small shedding crew that
// answers each request "503 busy" at once instead of letting it wait behind the others.
#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tarrowind::server {

class WorkerPool : public httplib::TaskQueue {
 public:
  static constexpr std::size_t kShedders = 2;

  WorkerPool(std::size_t workers, std::size_t most_waiting);
  ~WorkerPool() override;

  void enqueue(std::function<void()> connection) override;
  void shutdown() override;

  // True on a thread that is shedding: its requests are answered 503.
  static bool shedding();

 private:
  struct Lane {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::function<void()>> waiting;
  };
  void work(Lane& lane, bool shedder);

  const std::size_t most_waiting_;
  std::atomic<bool> stopping_{false};
  Lane main_;
  Lane shed_;
  std::vector<std::thread> threads_;
};

}  // namespace tarrowind::server
