// Attempts per client address: a token bucket each, refilled steadily, so guessing sync codes is
// slow while a device syncing normally never notices.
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

  // `per_minute` attempts a minute with bursts up to the same number; 0 turns the limit off.
  explicit RateLimiter(int per_minute, Clock clock = nullptr);

  // True when `address` may make one more attempt now (and counts it).
  bool allow(const std::string& address);

 private:
  struct Bucket {
    double tokens = 0;
    std::chrono::steady_clock::time_point at;
  };

  void forgetFullBuckets(std::chrono::steady_clock::time_point now);

  const int per_minute_;
  const Clock clock_;
  std::mutex mutex_;
  std::map<std::string, Bucket> buckets_;
};

}  // namespace tarrowind::server
