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

TEST(RateLimiter, LongerPeriodsAndABoundedAddressMap) {
  auto now = std::chrono::steady_clock::time_point{};
  RateLimiter daily(
      2, [&] { return now; }, std::chrono::hours(24));
  EXPECT_TRUE(daily.allow("10.0.0.1"));
  EXPECT_TRUE(daily.allow("10.0.0.1"));
  now += std::chrono::hours(1);
  EXPECT_FALSE(daily.allow("10.0.0.1"));
  now += std::chrono::hours(12);
  EXPECT_TRUE(daily.allow("10.0.0.1"));

  // Every address spent (no bucket is full): the map still stops growing, and the address seen
  // longest ago is the one forgotten.
  RateLimiter limiter(1, [&] { return now; });
  for (std::size_t i = 0; i < RateLimiter::kMostBuckets + 50; ++i) {
    now += std::chrono::milliseconds(1);
    limiter.allow("10.1." + std::to_string(i));
  }
  EXPECT_EQ(limiter.rememberedAddresses(), RateLimiter::kMostBuckets);
  EXPECT_FALSE(limiter.allow("10.1." + std::to_string(RateLimiter::kMostBuckets + 49)));
}

}  // namespace
}  // namespace tarrowind::server
