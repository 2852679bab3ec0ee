// The web service over real HTTP on 127.0.0.1: sync between two simulated devices, its refusals
// and rate limit, the page bundle's fallback, the engine routes and the browser-safety rules.
#include "server/http_server.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "server_fixture.hpp"
#include "support/packed_bundle.hpp"

namespace tarrowind::server {
namespace {

using core::Json;
using testing::Backend;
using testing::RunningServer;
using testing::TempDir;

void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

Json catchRecord(const std::string& id, const std::string& logged, const std::string& updated) {
  return {{"id", id}, {"species", "snook"}, {"logged_at", logged}, {"updated_at", updated}};
}

class SyncOverHttp : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing::kEngineOffline);
    const std::string db = testing::databaseFor(GetParam(), dir_);
    SKIP_WITHOUT_DATABASE(db);
    ServerOptions options;
    options.db = db;
    options.bundle = dir_.path() / "no-bundle";
    options.sync_max_bytes = 4096;
    options.sync_attempts_per_minute = 0;
    server_ = std::make_unique<RunningServer>(options);
  }

  httplib::Result sync(const std::string& code, const Json& body) {
    return server_->client().Post(("/api/sync?code=" + code).c_str(), body.dump(),
                                  "application/json");
  }

  TempDir dir_;
  std::unique_ptr<RunningServer> server_;
};

TEST_P(SyncOverHttp, TwoDevicesConverge) {
  const std::string code = testing::freshCode();
  const Json phone_fish = catchRecord("p1", "2026-06-27T08:00:00.000Z", "2026-06-27T08:00:00.000Z");
  const Json desk_fish = catchRecord("d1", "2026-06-27T07:00:00.000Z", "2026-06-27T07:00:00.000Z");
  Json edited = phone_fish;
  edited["species"] = "redfish";
  edited["updated_at"] = "2026-06-27T09:00:00.000Z";

  auto phone = sync(code, {{"catches", {phone_fish}}, {"trips", Json::array()}});
  ASSERT_TRUE(phone);
  ASSERT_EQ(phone->status, 200) << phone->body;
  // The desktop sends its own fish and a later edit of the phone's; the code is typed in lower
  // case with blanks, percent-encoded as a device sends it.
  auto desk =
      sync("%20" + code + "%20", {{"catches", {desk_fish, edited}}, {"trips", Json::array()}});
  ASSERT_EQ(desk->status, 200) << desk->body;
  auto again = sync(code, {{"catches", {phone_fish}}, {"trips", Json::array()}});
  ASSERT_EQ(again->status, 200);
  const Json expected = {{"catches", {edited, desk_fish}}, {"trips", Json::array()}};
  EXPECT_EQ(Json::parse(desk->body), expected);
  EXPECT_EQ(Json::parse(again->body), expected);
  EXPECT_NE(again->get_header_value("Content-Type").find("application/json"), std::string::npos);
}

TEST_P(SyncOverHttp, RefusesBadCodesMalformedAndOversizedBodies) {
  auto client = server_->client();
  struct Case {
    std::string target;
    std::string body;
    int status;
  };
  const Case cases[] = {
      {"/api/sync?code=ABC", R"({"catches":[],"trips":[]})", 400},
      {"/api/sync?code=AB%2FCD", R"({"catches":[],"trips":[]})", 400},
      {"/api/sync", R"({"catches":[],"trips":[]})", 400},
      {"/api/sync?code=GOODCODE", R"({"catches":"none"})", 400},
      {"/api/sync?code=GOODCODE", "not json", 400},
      {"/api/sync?code=GOODCODE", R"({"catches":[{"id":")" + std::string(5000, 'x') + R"("}]})",
       413},
  };
  for (const Case& c : cases) {
    auto res = client.Post(c.target.c_str(), c.body, "application/json");
    ASSERT_TRUE(res) << c.target;
    EXPECT_EQ(res->status, c.status) << c.target << " " << c.body.substr(0, 40);
    EXPECT_TRUE(Json::parse(res->body, nullptr, false).contains("error")) << res->body;
  }
}

TEST_P(SyncOverHttp, ConcurrentDevicesLoseNoRecord) {
  const std::string code = testing::freshCode();
  constexpr int kDevices = 6;
  constexpr int kEach = 5;
  std::vector<std::thread> devices;
  std::atomic<int> failures = 0;
  for (int d = 0; d < kDevices; ++d) {
    devices.emplace_back([&, d] {
      for (int i = 0; i < kEach; ++i) {
        const std::string id = "d" + std::to_string(d) + "-" + std::to_string(i);
        auto res = sync(
            code, {{"catches",
                    {catchRecord(id, "2026-06-27T08:00:00.000Z", "2026-06-27T08:00:00.000Z")}}});
        if (!res || res->status != 200) ++failures;
      }
    });
  }
  for (auto& device : devices) device.join();
  EXPECT_EQ(failures, 0);
  auto all = sync(code, {{"catches", Json::array()}, {"trips", Json::array()}});
  EXPECT_EQ(Json::parse(all->body)["catches"].size(), static_cast<std::size_t>(kDevices * kEach));
}

INSTANTIATE_TEST_SUITE_P(Backends, SyncOverHttp,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgres),
                         [](const auto& param_info) {
                           return testing::backendName(param_info.param);
                         });

ServerOptions sqliteOptions(const TempDir& dir) {
  ServerOptions options;
  options.db = "sqlite:" + (dir.path() / "sync.db").string();
  options.bundle = dir.path() / "bundle";
  return options;
}

TEST(SyncRateLimit, AttemptsBeyondTheLimitAre429) {
  TempDir dir;
  ServerOptions options = sqliteOptions(dir);
  options.sync_attempts_per_minute = 3;
  RunningServer server(options);
  auto client = server.client();
  std::vector<int> statuses;
  for (const char* code : {"AAAA", "BBBB", "CCC", "DDDD", "EEEE"}) {
    auto res =
        client.Post((std::string("/api/sync?code=") + code).c_str(), "{}", "application/json");
    statuses.push_back(res ? res->status : -1);
  }
  // Bad codes count as attempts too: guessing is what the limit slows.
  EXPECT_EQ(statuses, (std::vector<int>{200, 200, 400, 429, 429}));
}

class BundleServing : public ::testing::Test {
 protected:
  void SetUp() override {
    writeFile(dir_.path() / "bundle/index.html", "<p>today</p>");
    writeFile(dir_.path() / "bundle/404.html", "<p>not found</p>");
    writeFile(dir_.path() / "bundle/find.html", "<p>find</p>");
    writeFile(dir_.path() / "bundle/guides/index.html", "<p>guides</p>");
    writeFile(dir_.path() / "bundle/assets/app.js", "export {}");
    writeFile(dir_.path() / "bundle/assets/app-Bx3k9_aQ.js", "export {}");
    server_ = std::make_unique<RunningServer>(sqliteOptions(dir_));
  }
  TempDir dir_;
  std::unique_ptr<RunningServer> server_;
};

TEST_F(BundleServing, ResolvesPagesAndAnswersUnknownOnesWithTheNotFoundPage) {
  struct Case {
    const char* path;
    int status;
    const char* body;
    const char* type;
  };
  const Case cases[] = {
      {"/", 200, "<p>today</p>", "text/html"},
      {"/find", 200, "<p>find</p>", "text/html"},
      {"/find/", 200, "<p>find</p>", "text/html"},
      {"/%66ind", 200, "<p>find</p>", "text/html"},
      {"/guides", 200, "<p>guides</p>", "text/html"},
      {"/assets/app.js", 200, "export {}", "javascript"},
      {"/no/such/page", 404, "<p>not found</p>", "text/html"},
      {"/api/no-such-route", 404, "<p>not found</p>", "text/html"},
  };
  auto client = server_->client();
  for (const Case& c : cases) {
    auto res = client.Get(c.path);
    ASSERT_TRUE(res) << c.path;
    EXPECT_EQ(res->status, c.status) << c.path;
    EXPECT_EQ(res->body, c.body) << c.path;
    EXPECT_NE(res->get_header_value("Content-Type").find(c.type), std::string::npos) << c.path;
  }
}

TEST_F(BundleServing, ExistingRoutesNeverFallBackToTheTodayPage) {
  auto client = server_->client();
  // With no key anywhere the AI route answers JSON that asks for one, never the page.
  auto ai = client.Post("/api/ai-briefing?town=sarasota", "{}", "application/json");
  ASSERT_TRUE(ai);
  EXPECT_NE(ai->get_header_value("Content-Type").find("application/json"), std::string::npos);
  EXPECT_EQ(Json::parse(ai->body)["needsKey"], true);
  auto get_sync = client.Get("/api/sync?code=ABCD");
  EXPECT_EQ(get_sync->status, 405);
  auto unknown_post = client.Post("/api/no-such-route", "{}", "application/json");
  EXPECT_EQ(unknown_post->status, 404);
  EXPECT_TRUE(Json::parse(unknown_post->body).contains("error"));
}

TEST_F(BundleServing, EngineRoutesAnswerThroughTheRouter) {
  auto client = server_->client();
  auto towns = client.Get("/engine/catalogue/towns");
  ASSERT_EQ(towns->status, 200);
  EXPECT_TRUE(Json::parse(towns->body)["towns"].is_array()) << towns->body.substr(0, 80);
  auto dashboard = client.Get("/engine/read/dashboard?town=sarasota&at=2026-06-27T16:00:00Z");
  ASSERT_EQ(dashboard->status, 200) << dashboard->body;
  EXPECT_TRUE(Json::parse(dashboard->body).contains("briefing"));
  auto missing = client.Get("/engine/read/no-such-read");
  EXPECT_EQ(missing->status, 404);
  EXPECT_TRUE(Json::parse(missing->body).contains("error"));
}

TEST_F(BundleServing, SecurityHeadersAndOrigins) {
  auto client = server_->client();
  auto page = client.Get("/find");
  EXPECT_NE(page->get_header_value("Content-Security-Policy").find("frame-ancestors 'none'"),
            std::string::npos);
  EXPECT_EQ(page->get_header_value("X-Content-Type-Options"), "nosniff");
  EXPECT_EQ(page->get_header_value("X-Frame-Options"), "DENY");

  struct Case {
    std::string origin;
    bool allowed;
  };
  const Case cases[] = {
      {"tarrowind://app", true},
      {server_->origin(), true},
      {"https://elsewhere.example", false},
      {"null", false},
  };
  for (const Case& c : cases) {
    auto read = client.Get("/engine/catalogue/towns", {{"Origin", c.origin}});
    EXPECT_EQ(read->get_header_value("Access-Control-Allow-Origin"), c.allowed ? c.origin : "")
        << c.origin;
    auto preflight = client.Options(
        "/api/sync", {{"Origin", c.origin}, {"Access-Control-Request-Method", "POST"}});
    EXPECT_EQ(preflight->status, c.allowed ? 204 : 403) << c.origin;
    auto write = client.Post("/api/sync?code=ABCD", {{"Origin", c.origin}}, "{}", "text/plain");
    EXPECT_EQ(write->status, c.allowed ? 200 : 403) << c.origin;
  }
}

TEST_F(BundleServing, SmallRoutesRefuseLargeBodies) {
  auto client = server_->client();
  auto res = client.Post("/api/ai-briefing", std::string(200 * 1024, ' '), "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 413);
  EXPECT_TRUE(Json::parse(res->body).contains("error"));
}

TEST_F(BundleServing, EngineJsonIsCompressedAndHashedAssetsKeepForAYear) {
  httplib::Client raw("127.0.0.1", server_->port());
  raw.set_decompress(false);
  const char* path = "/engine/catalogue/towns";
  auto plain = raw.Get(path, {{"Accept-Encoding", "identity"}});
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->get_header_value("Content-Encoding"), "");
  EXPECT_TRUE(Json::parse(plain->body)["towns"].is_array());
  for (const char* coding : {"br", "gzip"}) {
    auto packed = raw.Get(path, {{"Accept-Encoding", coding}});
    ASSERT_TRUE(packed) << coding;
    EXPECT_EQ(packed->get_header_value("Content-Encoding"), coding);
    EXPECT_NE(packed->get_header_value("Vary").find("Accept-Encoding"), std::string::npos);
    EXPECT_LT(packed->body.size(), plain->body.size() / 3) << coding;
    auto decoded = server_->client().Get(path, {{"Accept-Encoding", coding}});
    EXPECT_EQ(decoded->body, plain->body) << coding;
  }
  // Small answers are not worth a coding.
  auto small = raw.Get("/engine/read/no-such-read", {{"Accept-Encoding", "br"}});
  EXPECT_EQ(small->get_header_value("Content-Encoding"), "");

  auto client = server_->client();
  EXPECT_EQ(client.Get("/assets/app-Bx3k9_aQ.js")->get_header_value("Cache-Control"),
            "public, max-age=31536000, immutable");
  EXPECT_EQ(client.Get("/assets/app.js")->get_header_value("Cache-Control"), "");
  EXPECT_EQ(client.Get("/find")->get_header_value("Cache-Control"), "no-cache");
}

TEST(EmptyBundle, PagesAreJson404s) {
  TempDir dir;
  RunningServer server(sqliteOptions(dir));
  auto res = server.client().Get("/find");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
  EXPECT_TRUE(Json::parse(res->body).contains("error"));
}

TEST(PackedBundle, BrotliGoesOutAsStoredToClientsThatAcceptIt) {
  TempDir dir;
  const std::string page = "<p>today, compressed</p>";
  const std::string packed = tarrowind::testing::packedBundle({{"/index.html", page}});
  const std::string stored = tarrowind::testing::brotliCompressed(page);
  writeFile(dir.path() / "bundle.twb", packed);

  ServerOptions options = sqliteOptions(dir);
  options.bundle = dir.path() / "bundle.twb";
  RunningServer server(options);
  httplib::Client raw("127.0.0.1", server.port());
  raw.set_decompress(false);
  auto br = raw.Get("/", {{"Accept-Encoding", "br"}});
  ASSERT_TRUE(br);
  EXPECT_EQ(br->get_header_value("Content-Encoding"), "br");
  EXPECT_EQ(br->body, stored);
  auto plain = raw.Get("/", {{"Accept-Encoding", "identity"}});
  EXPECT_EQ(plain->get_header_value("Content-Encoding"), "");
  EXPECT_EQ(plain->body, page);
}

}  // namespace
}  // namespace tarrowind::server
