// Token buckets per address.
#include "server/rate_limit.hpp"

#include <algorithm>

namespace tarrowind::server {

RateLimiter::RateLimiter(int per_period, Clock clock, std::chrono::seconds period)
    : per_period_(per_period),
      clock_(clock ? std::move(clock) : [] { return std::chrono::steady_clock::now(); }),
      period_(period) {}

double RateLimiter::refilled(const Bucket& bucket,
                             std::chrono::steady_clock::time_point now) const {
  const double periods = std::chrono::duration<double>(now - bucket.at).count() /
                         std::chrono::duration<double>(period_).count();
  return std::min<double>(per_period_, bucket.tokens + periods * per_period_);
}

bool RateLimiter::allow(const std::string& address) {
  if (per_period_ <= 0) return true;
  const auto now = clock_();
  std::lock_guard lock(mutex_);
  if (buckets_.size() >= kMostBuckets && !buckets_.contains(address)) makeRoom(now);
  auto [it, fresh] = buckets_.try_emplace(address, Bucket{static_cast<double>(per_period_), now});
  Bucket& bucket = it->second;
  if (!fresh) {
    bucket.tokens = refilled(bucket, now);
    bucket.at = now;
  }
  if (bucket.tokens < 1) return false;
  bucket.tokens -= 1;
  return true;
}

std::size_t RateLimiter::rememberedAddresses() {
  std::lock_guard lock(mutex_);
  return buckets_.size();
}

// Full buckets go first (a full bucket is the same as none); when none is full, the least
// recently seen address goes.
void RateLimiter::makeRoom(std::chrono::steady_clock::time_point now) {
  std::erase_if(buckets_,
                [&](const auto& entry) { return refilled(entry.second, now) >= per_period_; });
  if (buckets_.size() < kMostBuckets) return;
  const auto oldest =
      std::min_element(buckets_.begin(), buckets_.end(),
                       [](const auto& a, const auto& b) { return a.second.at < b.second.at; });
  buckets_.erase(oldest);
}

}  // namespace tarrowind::server
