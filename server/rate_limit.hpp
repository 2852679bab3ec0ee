// Attempts per client address: a token bucket each, refilled steadily, so guessing sync codes or
// spending the AI key is slow while a device used normally never notices.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace tarrowind::server {

class RateLimiter {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // Beyond this many remembered addresses the least recently seen is forgotten, so the map stays
  // under a megabyte however many addresses call.
  static constexpr std::size_t kMostBuckets = 10'000;

  // `per_period` attempts each `period` with bursts up to the same number; 0 turns the limit off.
  explicit RateLimiter(int per_period, Clock clock = nullptr,
                       std::chrono::seconds period = std::chrono::minutes(1));

  // True when `address` may make one more attempt now (and counts it).
  bool allow(const std::string& address);

  std::size_t rememberedAddresses();

 private:
  struct Bucket {
    double tokens = 0;
    std::chrono::steady_clock::time_point at;
  };

  double refilled(const Bucket& bucket, std::chrono::steady_clock::time_point now) const;
  void makeRoom(std::chrono::steady_clock::time_point now);

  const int per_period_;
  const Clock clock_;
  const std::chrono::seconds period_;
  std::mutex mutex_;
  std::map<std::string, Bucket> buckets_;
};

}  // namespace tarrowind::server
