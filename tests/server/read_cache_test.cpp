#include "server/read_cache.hpp"

#include <gtest/gtest.h>

namespace tarrowind::server {
namespace {

TEST(ReadCache, KeepsSuccessfulReadsForTenSeconds) {
  EXPECT_TRUE(ReadCache::keeps("GET", "/engine/read/dashboard?town=naples"));
  EXPECT_FALSE(ReadCache::keeps("POST", "/engine/analytics"));
  EXPECT_FALSE(ReadCache::keeps("GET", "/engine/catalogue/towns?q=nap"));

  ReadCache cache;
  const auto t0 = ReadCache::Clock::time_point{};
  const std::string naples = "/engine/read/dashboard?town=naples";
  cache.keep(naples, {200, "application/json", "{\"a\":1}"}, t0);
  cache.keep("/engine/read/find?mode=x", {400, "application/json", "{}"}, t0);

  EXPECT_EQ(cache.find(naples, t0 + std::chrono::seconds(9))->body, "{\"a\":1}");
  EXPECT_FALSE(cache.find(naples, t0 + ReadCache::kKeepFor));
  EXPECT_FALSE(cache.find("/engine/read/find?mode=x", t0));
  EXPECT_FALSE(cache.find("/engine/read/dashboard?town=venice", t0));
}

TEST(ReadCache, StaysBoundedWhenFull) {
  ReadCache cache;
  const auto t0 = ReadCache::Clock::time_point{};
  for (std::size_t i = 0; i <= ReadCache::kMostKept; ++i) {
    cache.keep("/engine/read/spot?id=" + std::to_string(i), {200, "", "x"}, t0);
  }
  const std::string last = "/engine/read/spot?id=" + std::to_string(ReadCache::kMostKept);
  EXPECT_TRUE(cache.find(last, t0));
  EXPECT_FALSE(cache.find("/engine/read/spot?id=0", t0));
}

}  // namespace
}  // namespace tarrowind::server
