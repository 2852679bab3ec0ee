// Token buckets per address.
#include "server/rate_limit.hpp"

#include <algorithm>

namespace tarrowind::server {
namespace {

// Beyond this many remembered addresses, buckets that have refilled completely are dropped: a
// full bucket is the same as no bucket.
constexpr std::size_t kMostBuckets = 10'000;

}  // namespace

RateLimiter::RateLimiter(int per_minute, Clock clock)
    : per_minute_(per_minute),
      clock_(clock ? std::move(clock) : [] { return std::chrono::steady_clock::now(); }) {}

bool RateLimiter::allow(const std::string& address) {
  if (per_minute_ <= 0) return true;
  const auto now = clock_();
  std::lock_guard lock(mutex_);
  if (buckets_.size() >= kMostBuckets) forgetFullBuckets(now);
  auto [it, fresh] = buckets_.try_emplace(address, Bucket{static_cast<double>(per_minute_), now});
  Bucket& bucket = it->second;
  if (!fresh) {
    const double minutes = std::chrono::duration<double, std::ratio<60>>(now - bucket.at).count();
    bucket.tokens = std::min<double>(per_minute_, bucket.tokens + minutes * per_minute_);
    bucket.at = now;
  }
  if (bucket.tokens < 1) return false;
  bucket.tokens -= 1;
  return true;
}

void RateLimiter::forgetFullBuckets(std::chrono::steady_clock::time_point now) {
  std::erase_if(buckets_, [&](const auto& entry) {
    const double minutes =
        std::chrono::duration<double, std::ratio<60>>(now - entry.second.at).count();
    return entry.second.tokens + minutes * per_minute_ >= per_minute_;
  });
}

}  // namespace tarrowind::server
