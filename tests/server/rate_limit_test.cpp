#include "server/rate_limit.hpp"

#include <gtest/gtest.h>

namespace tarrowind::server {
namespace {

TEST(RateLimiter, BurstThenRefillPerAddress) {
  auto now = std::chrono::steady_clock::time_point{};
  RateLimiter limiter(3, [&] { return now; });
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("10.0.0.1")) << i;
  EXPECT_FALSE(limiter.allow("10.0.0.1"));
  EXPECT_TRUE(limiter.allow("10.0.0.2"));  // another address has its own bucket

  now += std::chrono::seconds(20);  // a third of a minute: one attempt back
  EXPECT_TRUE(limiter.allow("10.0.0.1"));
  EXPECT_FALSE(limiter.allow("10.0.0.1"));

  now += std::chrono::hours(1);  // never more than the burst
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("10.0.0.1")) << i;
  EXPECT_FALSE(limiter.allow("10.0.0.1"));
}

TEST(RateLimiter, ZeroTurnsTheLimitOff) {
  RateLimiter limiter(0);
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(limiter.allow("10.0.0.1"));
}

}  // namespace
}  // namespace tarrowind::server
