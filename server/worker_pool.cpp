// Two lanes of work: the workers' and the shedders'.
#include "server/worker_pool.hpp"

namespace tarrowind::server {
namespace {

thread_local bool shedding_here = false;

}  // namespace

WorkerPool::WorkerPool(std::size_t workers, std::size_t most_waiting)
    : most_waiting_(most_waiting) {
  for (std::size_t i = 0; i < workers; ++i) threads_.emplace_back([this] { work(main_, false); });
  for (std::size_t i = 0; i < kShedders; ++i) threads_.emplace_back([this] { work(shed_, true); });
}

WorkerPool::~WorkerPool() { shutdown(); }

bool WorkerPool::shedding() { return shedding_here; }

void WorkerPool::enqueue(std::function<void()> connection) {
  {
    std::lock_guard lock(main_.mutex);
    if (main_.waiting.size() < most_waiting_) {
      main_.waiting.push_back(std::move(connection));
      main_.ready.notify_one();
      return;
    }
  }
  // The library hands over a connection it expects to be served and closed, so it is never
  // dropped: the shedders' queue is bounded by the open-file limit, and each of its connections
  // costs them one quick answer (or the slow-client deadline).
  std::lock_guard lock(shed_.mutex);
  shed_.waiting.push_back(std::move(connection));
  shed_.ready.notify_one();
}

void WorkerPool::shutdown() {
  stopping_ = true;
  for (Lane* lane : {&main_, &shed_}) {
    std::lock_guard lock(lane->mutex);  // no worker misses the wake-up between test and wait
    lane->ready.notify_all();
  }
  for (auto& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
  threads_.clear();
}

void WorkerPool::work(Lane& lane, bool shedder) {
  shedding_here = shedder;
  for (;;) {
    std::function<void()> connection;
    {
      std::unique_lock lock(lane.mutex);
      lane.ready.wait(lock, [&] { return stopping_ || !lane.waiting.empty(); });
      if (lane.waiting.empty()) return;  // stopping, with nothing left to serve
      connection = std::move(lane.waiting.front());
      lane.waiting.pop_front();
    }
    connection();
  }
}

}  // namespace tarrowind::server
