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

TEST(ReadCache, OneCanonicalReadPerQuestion) {
  struct Case {
    const char* target;
    std::optional<std::string> canonical;
  };
  const Case cases[] = {
      {"/engine/read/dashboard", "/engine/read/dashboard"},
      // Order, unknown and empty parameters do not make another read.
      {"/engine/read/dashboard?x=1&town=naples&species=snook&cb=7&mode=",
       "/engine/read/dashboard?species=snook&town=naples"},
      // `at` to the minute, in one spelling, and before 1970 too.
      {"/engine/read/tides?at=2026-06-27T05:30:59-04:00&town=naples",
       "/engine/read/tides?at=2026-06-27T09:30:00.000Z&town=naples"},
      {"/engine/read/tides?at=1969-12-31T23:59:30Z",
       "/engine/read/tides?at=1969-12-31T23:59:00.000Z"},
      // Values go back encoded, so the router reads the same text.
      {"/engine/read/find?town=a%26b%3Dc+d", "/engine/read/find?town=a%26b%3Dc%20d"},
      {"/engine/read/tides?at=yesterday", std::nullopt},
      {"/engine/read/tides?town=%zz", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadCache::canonicalRead(c.target), c.canonical) << c.target;
}

TEST(ReadCache, StaysWithinItsBytes) {
  ReadCache cache;
  const auto t0 = ReadCache::Clock::time_point{};
  const std::string big(ReadCache::kMostBytes / 8, 'x');
  for (int i = 0; i < 9; ++i)
    cache.keep("/engine/read/spot?id=" + std::to_string(i), {200, "", big}, t0);
  EXPECT_TRUE(cache.find("/engine/read/spot?id=8", t0));
  EXPECT_FALSE(cache.find("/engine/read/spot?id=0", t0));
  cache.keep("/engine/read/spot?id=huge", {200, "", big + "x"}, t0);
  EXPECT_FALSE(cache.find("/engine/read/spot?id=huge", t0));
}

}  // namespace
}  // namespace tarrowind::server
