// The task pool and the sample watches it carries: nested parts never deadlock on a bounded pool,
// the threads stay bounded, a handle let go waits for its work, and a task sees the watches of
// the thread that started it.
#include "conditions/task_pool.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "conditions/sample_watch.hpp"

namespace tarrowind::conditions {
namespace {

// Each level starts two parts and waits for both: far more waiting parts than workers.
int nestedSum(int depth) {
  if (depth == 0) return 1;
  auto left = runTask([depth] { return nestedSum(depth - 1); });
  auto right = runTask([depth] { return nestedSum(depth - 1); });
  return left.get() + right.get();
}

TEST(TaskPool, PartsWaitingOnPartsFinishOnABoundedPool) {
  EXPECT_EQ(nestedSum(9), 512);  // 1022 tasks on kPoolWorkers threads
}

TEST(TaskPool, ManyPartsRunOnAtMostThePoolAndTheWaiter) {
  std::mutex mutex;
  std::set<std::thread::id> threads;
  std::vector<Task<int>> parts;
  for (int i = 0; i < 200; ++i) {
    parts.push_back(runTask([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      std::lock_guard lock(mutex);
      threads.insert(std::this_thread::get_id());
      return 1;
    }));
  }
  int total = 0;
  for (auto& part : parts) total += part.get();
  EXPECT_EQ(total, 200);
  EXPECT_LE(threads.size(), kPoolWorkers + 1);
}

TEST(TaskPool, AFailureReachesTheWaiterAndAHandleLetGoWaitsForItsWork) {
  auto failing = runTask([]() -> int { throw std::runtime_error("source down"); });
  EXPECT_THROW(failing.get(), std::runtime_error);

  std::atomic<bool> done{false};
  {
    auto slow = runTask([&done] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      done = true;
      return 0;
    });
  }  // never asked for its result
  EXPECT_TRUE(done.load());
}

TEST(SampleWatch, APartMarksItsOwnWatchAndEveryWatchAroundIt) {
  SampleWatch read;
  SampleWatch quiet;
  {
    auto other = runTask([] { return acceptAnswer(false); });
    EXPECT_TRUE(other.get());
  }
  EXPECT_FALSE(quiet.sampled());

  bool part_sampled = false;
  auto part = runTask([&] {
    SampleWatch own;
    const bool accepted = acceptAnswer(true);
    part_sampled = own.sampled();
    return accepted;
  });
  EXPECT_TRUE(part.get());
  EXPECT_TRUE(part_sampled);
  EXPECT_TRUE(quiet.sampled());
  EXPECT_TRUE(read.sampled());
}

TEST(SampleWatch, ARefusingWatchTurnsASampleIntoAFailureForEveryPartUnderIt) {
  SampleWatch read;
  {
    const SampleWatch refuse(SampleWatch::Samples::kRefused);
    auto part = runTask([] { return acceptAnswer(true); });
    EXPECT_FALSE(part.get());
    EXPECT_TRUE(acceptAnswer(false));  // a live answer is always taken
  }
  EXPECT_FALSE(read.sampled());
  EXPECT_TRUE(acceptAnswer(true));  // the refusal ended with its scope
  EXPECT_TRUE(read.sampled());
}

}  // namespace
}  // namespace tarrowind::conditions
