#include "conditions/live_client.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "conditions/http_client.hpp"
#include "conditions/sample_watch.hpp"
#include "support/local_upstream.hpp"

namespace tarrowind::conditions {
namespace {

using core::Instant;
using core::kMsPerMinute;
using testing::CannedAnswer;
using testing::LocalUpstream;

constexpr Instant kStart = 1'782'561'600'000;  // 2026-06-27T12:00:00Z
constexpr const char* kDatagetter = "/noaa/api/prod/datagetter";
constexpr const char* kForecast = "/meteo/v1/forecast";
const std::string kLevelQuery = "?product=water_level&date=latest&station=8726384";
const std::string kSstQuery = "?analysed_sst%5B(last)%5D%5B(27.34)%5D%5B(-82.53)%5D";

// Every public source and the service on one local upstream, each under its own path, with an
// injected clock and a record of the time-outs the client asked its transport for.
class LiveClientTest : public ::testing::Test {
 protected:
  LiveClientTest() {
    settings_ = core::loadSettings([](std::string_view) { return std::nullopt; });
    settings_.noaa_base = upstream_.base() + "/noaa";
    settings_.erddap_griddap_base = upstream_.base() + "/erddap/griddap";
    settings_.open_meteo_base = upstream_.base() + "/meteo";
    settings_.marine_base = upstream_.base() + "/marine";
    settings_.usgs_base = upstream_.base() + "/usgs";
    settings_.nws_base = upstream_.base() + "/nws";
  }

  void useService() { settings_.service_base = upstream_.base() + "/svc"; }

  // `transport_ms` replaces the client's own time-outs so a stall costs little test time.
  std::unique_ptr<LiveClient> makeClient(long transport_ms = 0) {
    return std::make_unique<LiveClient>(
        settings_,
        [this, transport_ms](long timeout_ms) {
          std::lock_guard lock(mutex_);
          asked_timeouts_.push_back(timeout_ms);
          return makeJsonClient(transport_ms > 0 ? transport_ms : timeout_ms);
        },
        [this] { return now_.load(); });
  }

  std::string levelUrl() const {
    return settings_.noaa_base + "/api/prod/datagetter" + kLevelQuery;
  }
  std::string sstUrl() const {
    return settings_.erddap_griddap_base + "/noaacwBLENDEDsstDNDaily.json" + kSstQuery;
  }
  std::string weatherUrl() const {
    return settings_.open_meteo_base + "/v1/forecast?latitude=27.3364&current=temperature_2m";
  }
  void advanceMinutes(double minutes) { now_ += static_cast<Instant>(minutes * kMsPerMinute); }
  long lastAskedTimeout() {
    std::lock_guard lock(mutex_);
    return asked_timeouts_.empty() ? 0 : asked_timeouts_.back();
  }

  LocalUpstream upstream_;
  core::Settings settings_;
  std::atomic<Instant> now_{kStart};
  std::mutex mutex_;
  std::vector<long> asked_timeouts_;
};

TEST_F(LiveClientTest, RequestAddressAndTimeOut) {
  struct Case {
    const char* name;
    bool service;
    std::string url;
    std::string upstream_target;  // what the upstream sees
    long timeout_ms;
  };
  const std::string svc = "/svc";
  const std::vector<Case> cases = {
      {"CO-OPS direct", false, levelUrl(), kDatagetter + kLevelQuery, 2500},
      {"CO-OPS routed", true, levelUrl(), svc + "/api/noaa" + kLevelQuery, 2500},
      {"ERDDAP direct", false, sstUrl(), "/erddap/griddap/noaacwBLENDEDsstDNDaily.json" + kSstQuery,
       2500},
      {"ERDDAP routed", true, sstUrl(),
       svc + "/api/erddap?path=noaacwBLENDEDsstDNDaily.json&q=analysed_sst%255B(last)%255D%255B(" +
           "27.34)%255D%255B(-82.53)%255D",
       9000},
      {"Open-Meteo is never routed", true, weatherUrl(),
       std::string(kForecast) + "?latitude=27.3364&current=temperature_2m", 2500},
  };
  for (const auto& c : cases) {
    settings_.service_base = c.service ? upstream_.base() + svc : "";
    const std::string path = c.upstream_target.substr(0, c.upstream_target.find('?'));
    upstream_.answer(path, 200, R"({"ok":true})");
    auto client = makeClient();
    const LiveAnswer answer = client->fetch(c.url);
    EXPECT_EQ(answer.body["ok"], true) << c.name;
    EXPECT_FALSE(answer.sample) << c.name;
    EXPECT_EQ(upstream_.hits(c.upstream_target), 1) << c.name;
    EXPECT_EQ(lastAskedTimeout(), c.timeout_ms) << c.name;
  }
}

TEST_F(LiveClientTest, ConcurrentIdenticalRequestsShareOneUpstreamRequest) {
  upstream_.answer(kDatagetter, 200, R"({"data":[{"t":"2026-06-27 12:00","v":"1.11"}]})");
  auto client = makeClient();
  upstream_.hold();
  std::vector<LiveAnswer> answers(6);
  std::vector<std::thread> callers;
  for (auto& answer : answers) {
    callers.emplace_back([&] { answer = client->fetch(levelUrl()); });
  }
  while (upstream_.pathHits(kDatagetter) == 0) std::this_thread::yield();
  // Give the other callers time to find the request in flight; a late one finds the cache.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  upstream_.release();
  for (auto& caller : callers) caller.join();
  EXPECT_EQ(upstream_.pathHits(kDatagetter), 1);
  for (const auto& answer : answers) {
    EXPECT_EQ(answer.body["data"][0]["v"], "1.11");
    EXPECT_FALSE(answer.sample);
  }
}

TEST_F(LiveClientTest, AnswersAreCachedForFiveMinutes) {
  upstream_.answer(kForecast, 200, R"({"current":{"temperature_2m":70.1}})");
  auto client = makeClient();
  const std::string path_and_query =
      std::string(kForecast) + "?latitude=27.3364&current=temperature_2m";
  client->fetch(weatherUrl());
  advanceMinutes(4.9);
  EXPECT_EQ(client->fetch(weatherUrl()).body["current"]["temperature_2m"], 70.1);
  EXPECT_EQ(upstream_.hits(path_and_query), 1);
  advanceMinutes(0.2);
  client->fetch(weatherUrl());
  EXPECT_EQ(upstream_.hits(path_and_query), 2);
}

TEST_F(LiveClientTest, FailedRequestsAnswerWithTheSampleAndAreRememberedForAShortWhile) {
  struct Case {
    const char* name;
    CannedAnswer answer;
  };
  const Case cases[] = {
      {"503", {.status = 503, .body = R"({"error":"busy"})"}},
      {"malformed", {.body = R"({"current":)"}},
      {"stalled", {.body = "{}", .delay = std::chrono::seconds(60)}},
  };
  for (const auto& c : cases) {
    upstream_.answer(kForecast, c.answer);
    auto client = makeClient(150);
    const int before = upstream_.pathHits(kForecast);
    const LiveAnswer answer = client->fetch(weatherUrl());
    EXPECT_TRUE(answer.sample) << c.name;
    EXPECT_EQ(answer.body["current"]["temperature_2m"], 88.5) << c.name;
    now_ += LiveClient::kRememberFailureMs - 1;
    EXPECT_TRUE(client->fetch(weatherUrl()).sample) << c.name;
    EXPECT_EQ(upstream_.pathHits(kForecast) - before, 1) << c.name << ": asked again at once";
    now_ += 1;
    client->fetch(weatherUrl());
    EXPECT_EQ(upstream_.pathHits(kForecast) - before, 2) << c.name << ": a sample was cached";
  }
}

TEST_F(LiveClientTest, AnUnreachableSourceIsAskedOnceAndABadAnswerCondemnsOnlyItsAddress) {
  upstream_.answer(kForecast, {.body = "{}", .delay = std::chrono::seconds(60)});
  upstream_.answer("/meteo/v1/other", 200, R"({"current":{"temperature_2m":70.1}})");
  auto stalled = makeClient(150);
  EXPECT_TRUE(stalled->fetch(weatherUrl()).sample);
  // Another address of the same dead source: answered at once, without asking.
  EXPECT_TRUE(stalled->fetch(settings_.open_meteo_base + "/v1/forecast?latitude=25").sample);
  EXPECT_TRUE(stalled->fetch(settings_.open_meteo_base + "/v1/other").sample);
  EXPECT_EQ(upstream_.pathHits(kForecast), 1);
  EXPECT_EQ(upstream_.pathHits("/meteo/v1/other"), 0);
  now_ += LiveClient::kRememberFailureMs;
  EXPECT_FALSE(stalled->fetch(settings_.open_meteo_base + "/v1/other").sample);

  upstream_.answer(kForecast, 503, "{}");
  auto refusing = makeClient();
  EXPECT_TRUE(refusing->fetch(weatherUrl()).sample);
  EXPECT_FALSE(refusing->fetch(settings_.open_meteo_base + "/v1/other").sample);
}

TEST_F(LiveClientTest, SixMinutePredictionsFallBackToTheirOwnSample) {
  upstream_.answer(kDatagetter, 503, "{}");
  auto client = makeClient();
  const auto body =
      client->getJson(settings_.noaa_base +
                      "/api/prod/datagetter?product=predictions&interval=6&station=8726607"
                      "&begin_date=20260627%2011:00&range=2&datum=MLLW");
  ASSERT_EQ(body["predictions"].size(), 5u);
  EXPECT_EQ(body["predictions"][2], (core::Json{{"t", "2026-06-27 12:00"}, {"v", "1.90"}}));
}

TEST_F(LiveClientTest, UnavailableRouteAnswerGivesTheCachedSample) {
  useService();
  upstream_.answer("/svc/api/erddap", 200, R"({"_unavailable":true})");
  auto client = makeClient();
  const LiveAnswer first = client->fetch(sstUrl());
  EXPECT_TRUE(first.sample);
  EXPECT_EQ(first.body["table"]["rows"][0][3], 30.2);
  advanceMinutes(4);
  const LiveAnswer again = client->fetch(sstUrl());
  EXPECT_TRUE(again.sample);  // the cache remembers it was a sample
  EXPECT_EQ(again.body, first.body);
  EXPECT_EQ(upstream_.pathHits("/svc/api/erddap"), 1);
  EXPECT_FALSE(client->recentFallback());
  advanceMinutes(2);
  client->fetch(sstUrl());
  EXPECT_EQ(upstream_.pathHits("/svc/api/erddap"), 2);
}

TEST_F(LiveClientTest, UnavailableIsOnlyATrueFlag) {
  const char* bodies[] = {R"({"_unavailable":false,"x":1})", R"({"_unavailable":"true","x":1})",
                          R"([{"_unavailable":true}])"};
  for (const char* body : bodies) {
    upstream_.answer(kForecast, 200, body);
    auto client = makeClient();
    EXPECT_FALSE(client->fetch(weatherUrl()).sample) << body;
  }
}

TEST_F(LiveClientTest, RecentFallbackLastsTenMinutesAndClearsOnSuccess) {
  upstream_.answer(kForecast, 503, "{}");
  auto client = makeClient();
  EXPECT_FALSE(client->recentFallback());
  client->fetch(weatherUrl());
  EXPECT_TRUE(client->recentFallback());
  advanceMinutes(9.9);
  EXPECT_TRUE(client->recentFallback());
  advanceMinutes(0.1);
  EXPECT_FALSE(client->recentFallback());

  client->fetch(weatherUrl());
  EXPECT_TRUE(client->recentFallback());
  upstream_.answer(kForecast, 200, R"({"current":{"temperature_2m":70.1}})");
  advanceMinutes(1);
  EXPECT_FALSE(client->fetch(weatherUrl()).sample);
  EXPECT_FALSE(client->recentFallback());
}

TEST_F(LiveClientTest, RouteFailuresLeaveNoMark) {
  useService();
  upstream_.answer("/svc/api/noaa", 503, "{}");
  auto client = makeClient();
  EXPECT_TRUE(client->fetch(levelUrl()).sample);
  EXPECT_FALSE(client->recentFallback());
}

TEST_F(LiveClientTest, RouteWithNoSampleFailsWithTheSampleClientsMessage) {
  useService();
  upstream_.answer("/svc/api/redtide", 502, "{}");
  auto client = makeClient();
  const std::string url = serviceRoute(settings_, "/api/redtide") + "?county=Sarasota";
  for (int attempt = 0; attempt < 3; ++attempt) {  // remembered a moment, never cached
    try {
      client->fetch(url);
      ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), "mockHttpClient: no fixture matches " + url);
    }
    if (attempt == 1) now_ += LiveClient::kRememberFailureMs;
  }
  EXPECT_EQ(upstream_.pathHits("/svc/api/redtide"), 2);
  EXPECT_FALSE(client->recentFallback());
}

TEST_F(LiveClientTest, ConcurrentCallersShareAFailure) {
  useService();
  upstream_.answer("/svc/api/redtide", 502, "{}");
  auto client = makeClient();
  const std::string url = serviceRoute(settings_, "/api/redtide") + "?county=Manatee";
  upstream_.hold();
  std::atomic<int> failures{0};
  std::vector<std::thread> callers;
  for (int i = 0; i < 4; ++i) {
    callers.emplace_back([&] {
      try {
        client->fetch(url);
      } catch (const std::runtime_error&) {
        ++failures;
      }
    });
  }
  while (upstream_.pathHits("/svc/api/redtide") == 0) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  upstream_.release();
  for (auto& caller : callers) caller.join();
  EXPECT_EQ(failures.load(), 4);
}

TEST_F(LiveClientTest, WatchesSeeSamplesAndARefusingWatchFailsInstead) {
  upstream_.answer(kForecast, 200, R"({"current":{"temperature_2m":70.1}})");
  upstream_.answer(kDatagetter, 503, "{}");
  auto client = makeClient();
  SampleWatch watch;
  client->getJson(weatherUrl());
  EXPECT_FALSE(watch.sampled());
  {
    const SampleWatch refuse(SampleWatch::Samples::kRefused);
    EXPECT_THROW(client->getJson(levelUrl()), std::runtime_error);
    EXPECT_EQ(client->getJson(weatherUrl())["current"]["temperature_2m"], 70.1);
  }
  EXPECT_FALSE(watch.sampled());
  client->getJson(levelUrl());
  EXPECT_TRUE(watch.sampled());
}

// Failing addresses one after another, each failing at once without a network.
struct FailingTransport : JsonClient {
  core::Json getJson(const std::string& url) override { throw HttpError(503, url); }
};

TEST_F(LiveClientTest, TheCacheAndTheFailureTablesAreBoundedByBytes) {
  const std::string big(6 * 1024 * 1024, 'x');
  upstream_.answer(kForecast, 200, R"({"pad":")" + big + R"("})");
  auto client = makeClient();
  for (int i = 0; i < 3; ++i) {
    client->fetch(settings_.open_meteo_base + "/v1/forecast?n=" + std::to_string(i));
    now_ += 1;
  }
  EXPECT_LE(client->cacheBytes(), LiveClient::kCacheBytes);
  client->fetch(settings_.open_meteo_base + "/v1/forecast?n=2");  // the newest stays
  EXPECT_EQ(upstream_.pathHits(kForecast), 3);
  client->fetch(settings_.open_meteo_base + "/v1/forecast?n=0");  // the oldest went first
  EXPECT_EQ(upstream_.pathHits(kForecast), 4);

  LiveClient failing(
      settings_, [](long) { return std::make_unique<FailingTransport>(); },
      [this] { return now_.load(); });
  const std::string padding(200, 'p');
  for (int i = 0; i < 3000; ++i) {
    failing.fetch(weatherUrl() + "&" + padding + std::to_string(i));
  }
  EXPECT_LE(failing.markBytes(), 2 * LiveClient::kMarkBytes);
  EXPECT_TRUE(failing.recentFallback());
}

}  // namespace
}  // namespace tarrowind::conditions
