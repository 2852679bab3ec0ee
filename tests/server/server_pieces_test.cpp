// The web service's small rules: content codings, cache lifetimes, the client address behind
// proxies, the call gates and the settings that configure them.
#include <gtest/gtest.h>
#include <zlib.h>

#include "server/cache_policy.hpp"
#include "server/call_gate.hpp"
#include "server/client_address.hpp"
#include "server/compression.hpp"
#include "server/server_options.hpp"

namespace tarrowind::server {
namespace {

TEST(Compression, PicksBrotliThenGzipAndHonoursZeroWeights) {
  struct Case {
    const char* header;
    const char* encoding;
  };
  const Case cases[] = {
      {"gzip, deflate, br", "br"}, {"gzip", "gzip"},         {"br;q=0, gzip", "gzip"},
      {"gzip;q=0.000", ""},        {"identity", ""},         {"", ""},
      {"brotli, xgzip", ""},       {" gzip ;q=0.5", "gzip"}, {"br;q=0.1", "br"},
  };
  for (const auto& c : cases) EXPECT_EQ(preferredEncoding(c.header), c.encoding) << c.header;
}

TEST(Compression, GzipRoundTrips) {
  const std::string body(5000, 'a');
  const std::string packed = compressed(body, "gzip");
  ASSERT_LT(packed.size(), body.size());
  z_stream stream{};
  ASSERT_EQ(inflateInit2(&stream, 15 + 16), Z_OK);
  std::string out(body.size(), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
  inflateEnd(&stream);
  EXPECT_EQ(out, body);
}

TEST(CachePolicy, OnlyHashedAssetsAreKeptLong) {
  struct Case {
    const char* key;
    std::optional<std::string> lifetime;
  };
  const std::string year = "public, max-age=31536000, immutable";
  const Case cases[] = {
      {"/assets/Frame-DE5LtA2H.js", year},
      {"assets/ibm-plex-sans-latin-400-normal-CYLoc0-x.woff", year},
      {"/assets/species-snook-large.webp", std::nullopt},  // a name, not a hash
      {"/assets/app.js", std::nullopt},
      {"/icons/icon-DE5LtA2H.png", std::nullopt},  // outside assets/
      {"/index.html", "no-cache"},
      {"/sw.js", "no-cache"},
      {"/manifest.webmanifest", "no-cache"},
      {"/robots.txt", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(cacheControlFor(c.key), c.lifetime) << c.key;
}

TEST(ClientAddress, ForwardedForCountsOnlyFromTrustedProxies) {
  const std::vector<std::string> proxies = {"10.0.0.2", "10.0.0.3"};
  struct Case {
    const char* peer;
    const char* forwarded;
    const char* client;
  };
  const Case cases[] = {
      {"203.0.113.9", "198.51.100.1", "203.0.113.9"},  // not a proxy: the header is ignored
      {"10.0.0.2", "198.51.100.1", "198.51.100.1"},
      {"10.0.0.2", "1.1.1.1, 198.51.100.1", "198.51.100.1"},   // the left is the client's to forge
      {"10.0.0.2", "198.51.100.1, 10.0.0.3", "198.51.100.1"},  // proxies in a chain are skipped
      {"10.0.0.2", "", "10.0.0.2"},
      {"10.0.0.2", " , 10.0.0.3", "10.0.0.2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(clientAddress(c.peer, c.forwarded, proxies), c.client) << c.forwarded;
  }
  EXPECT_EQ(clientAddress("10.0.0.2", "198.51.100.1", {}), "10.0.0.2");
}

TEST(CallGates, ConcurrencyAndTheDailyAllowance) {
  ConcurrencyGate gate(2);
  {
    auto a = gate.tryEnter();
    auto b = gate.tryEnter();
    EXPECT_TRUE(a && b);
    EXPECT_FALSE(gate.tryEnter());
  }
  EXPECT_TRUE(gate.tryEnter());

  auto now = std::chrono::sys_days{std::chrono::year{2026} / 6 / 27} + std::chrono::hours(23);
  DailyBudget budget(2, [&] { return std::chrono::system_clock::time_point(now); });
  EXPECT_TRUE(budget.spend());
  EXPECT_TRUE(budget.spend());
  EXPECT_FALSE(budget.spend());
  now += std::chrono::hours(1);  // the next UTC day
  EXPECT_TRUE(budget.spend());
}

TEST(ServerOptions, AbuseSettingsComeFromTheEnvironment) {
  const std::map<std::string, std::string, std::less<>> env = {
      {"TARROWIND_TRUSTED_PROXIES", " 10.0.0.2, ,::1"},
      {"TARROWIND_AI_CALLS_PER_CLIENT_PER_DAY", "5"},
      {"TARROWIND_AI_SERVER_KEY_CALLS_PER_DAY", "50"},
      {"TARROWIND_SYNC_MAX_RECORDS", "100"},
      {"TARROWIND_SYNC_MAX_CODE_BYTES", "4096"},
      {"TARROWIND_CHART_CACHE_MAX_BYTES", "0"},
  };
  const EnvLookup lookup = [&](std::string_view name) -> std::optional<std::string> {
    const auto it = env.find(name);
    return it == env.end() ? std::nullopt : std::optional(it->second);
  };
  const ServerOptions options = optionsFromEnvironment(core::Settings{}, lookup);
  EXPECT_EQ(options.trusted_proxies, (std::vector<std::string>{"10.0.0.2", "::1"}));
  EXPECT_EQ(options.ai_calls_per_client_per_day, 5);
  EXPECT_EQ(options.ai_server_key_calls_per_day, 50u);
  EXPECT_EQ(options.sync_quota.max_records, 100u);
  EXPECT_EQ(options.sync_quota.max_bytes, 4096u);
  EXPECT_EQ(options.chart_cache_max_bytes, 0u);

  const ServerOptions defaults = optionsFromEnvironment(
      core::Settings{}, [](std::string_view) -> std::optional<std::string> { return {}; });
  EXPECT_TRUE(defaults.trusted_proxies.empty());
}

}  // namespace
}  // namespace tarrowind::server
