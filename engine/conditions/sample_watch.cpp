// The thread's chain of sample watches: a linked list through the watches' own storage, innermost
// first, so nested parts mark their own watch and every watch around it.
#include "conditions/sample_watch.hpp"

namespace tarrowind::conditions {
namespace {

thread_local SampleWatch* innermost_watch = nullptr;

}  // namespace

SampleWatch::SampleWatch(Samples samples) : outer_(innermost_watch), samples_(samples) {
  innermost_watch = this;
}

SampleWatch::~SampleWatch() { innermost_watch = outer_; }

bool acceptAnswer(bool sample) {
  if (!sample) return true;
  for (SampleWatch* watch = innermost_watch; watch != nullptr; watch = watch->outer_) {
    if (watch->samples_ == SampleWatch::Samples::kRefused) return false;
  }
  for (SampleWatch* watch = innermost_watch; watch != nullptr; watch = watch->outer_) {
    watch->sampled_.store(true);
  }
  return true;
}

WatchChain currentWatches() { return {innermost_watch}; }

AdoptWatches::AdoptWatches(WatchChain chain) : previous_(innermost_watch) {
  innermost_watch = chain.innermost;
}

AdoptWatches::~AdoptWatches() { innermost_watch = previous_; }

}  // namespace tarrowind::conditions
