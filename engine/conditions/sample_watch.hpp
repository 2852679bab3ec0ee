// Which requests a built-in sample answered, seen from the code that asked them. A watch covers
// what its thread asks while it lives, and what the tasks started from that thread ask (the task
// pool carries the chain of watches across). The live client reports every answer here.
// Nothing here makes a request.
#pragma once

#include <atomic>

namespace tarrowind::conditions {

class SampleWatch {
 public:
  enum class Samples {
    kAllowed,  // a sample may stand in; the watch only notes it
    kRefused,  // what is stored or handed on: a request a sample would answer fails instead
  };

  explicit SampleWatch(Samples samples = Samples::kAllowed);
  ~SampleWatch();
  SampleWatch(const SampleWatch&) = delete;
  SampleWatch& operator=(const SampleWatch&) = delete;

  // True once a sample answered a request made under this watch.
  bool sampled() const { return sampled_.load(); }

 private:
  friend bool acceptAnswer(bool sample);
  SampleWatch* outer_;
  Samples samples_;
  std::atomic<bool> sampled_{false};
};

// Reported by the live client for each answer it gives. Marks every watch in force on this thread
// when `sample`; false when one of them refuses samples, and the request must then fail.
bool acceptAnswer(bool sample);

// The watches in force on a thread, to carry onto the thread that runs a task for it. The watches
// must outlive the task: the pool's tasks are always waited for by the code that started them.
struct WatchChain {
  SampleWatch* innermost = nullptr;
};
WatchChain currentWatches();

// Puts `chain` in force on this thread for the life of the scope.
class AdoptWatches {
 public:
  explicit AdoptWatches(WatchChain chain);
  ~AdoptWatches();
  AdoptWatches(const AdoptWatches&) = delete;
  AdoptWatches& operator=(const AdoptWatches&) = delete;

 private:
  SampleWatch* previous_;
};

}  // namespace tarrowind::conditions
