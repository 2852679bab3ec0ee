// The AI briefing route against a local stand-in for the Messages API.
#include "server/ai_route.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>

#include "server_fixture.hpp"

namespace tarrowind::server {
namespace {

using core::Json;
using testing::RunningServer;
using testing::TempDir;

// Answers POST /v1/messages with a set status and body, remembering the last request.
class FakeMessagesApi {
 public:
  FakeMessagesApi() {
    server_.Post("/v1/messages", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      last_body_ = req.body;
      last_headers_ = req.headers;
      ++calls_;
      res.status = status_;
      if (!location_.empty()) res.set_header("Location", location_);
      res.set_content(answer_, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~FakeMessagesApi() {
    server_.stop();
    thread_.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void answer(int status, std::string body) {
    std::lock_guard lock(mutex_);
    status_ = status;
    answer_ = std::move(body);
    location_.clear();
  }
  void redirectTo(std::string location) {
    std::lock_guard lock(mutex_);
    status_ = 307;
    location_ = std::move(location);
  }
  Json lastBody() const {
    std::lock_guard lock(mutex_);
    return Json::parse(last_body_);
  }
  std::string lastHeader(const std::string& name) const {
    std::lock_guard lock(mutex_);
    const auto it = last_headers_.find(name);
    return it == last_headers_.end() ? "" : it->second;
  }
  int calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  int status_ = 200;
  std::string answer_ = "{}";
  std::string location_;
  std::string last_body_;
  httplib::Headers last_headers_;
  int calls_ = 0;
};

class AiBriefingOverHttp : public ::testing::Test {
 protected:
  void start(const std::string& server_key,
             const std::function<void(ServerOptions&)>& adjust = nullptr) {
    ASSERT_TRUE(testing::kEngineOffline);
    ServerOptions options;
    options.db = "sqlite:" + (dir_.path() / "sync.db").string();
    options.bundle = dir_.path() / "bundle";
    options.settings.ai_api_base = api_.base();
    options.settings.regulator_base = "https://regulations.example";
    options.ai_key = server_key;
    if (adjust) adjust(options);
    server_ = std::make_unique<RunningServer>(options);
  }
  Json post(const Json& body, int expected_status) {
    auto res = server_->client().Post("/api/ai-briefing?town=sarasota&at=2026-06-27T16:00:00Z",
                                      body.dump(), "application/json");
    EXPECT_TRUE(res);
    if (!res) return nullptr;
    EXPECT_EQ(res->status, expected_status) << res->body;
    return Json::parse(res->body);
  }

  TempDir dir_;
  FakeMessagesApi api_;
  std::unique_ptr<RunningServer> server_;
};

TEST_F(AiBriefingOverHttp, CallersKeyWritesTheNarrativeFromTheTownsFacts) {
  start("");
  api_.answer(200, R"({"content":[{"type":"text","text":"  Snook on the outgoing. "},
                                   {"type":"tool_use","text":"ignored"},
                                   {"type":"text","text":"Verify regulations."}]})");
  EXPECT_EQ(post({{"apiKey", " sk-synthetic "}}, 200),
            (Json{{"narrative", "Snook on the outgoing. \nVerify regulations."}}));

  EXPECT_EQ(api_.lastHeader("x-api-key"), "sk-synthetic");
  EXPECT_EQ(api_.lastHeader("anthropic-version"), "2023-06-01");
  EXPECT_EQ(api_.lastHeader("anthropic-dangerous-direct-browser-access"), "true");
  const Json sent = api_.lastBody();
  EXPECT_EQ(sent["model"], "claude-opus-4-8");
  EXPECT_EQ(sent["max_tokens"], 500);
  EXPECT_EQ(sent["system"], briefingInstructions("https://regulations.example"));
  ASSERT_EQ(sent["messages"].size(), 1u);
  EXPECT_EQ(sent["messages"][0]["role"], "user");
  const Json facts = Json::parse(sent["messages"][0]["content"].get<std::string>());
  EXPECT_TRUE(facts.contains("headline"));
  EXPECT_TRUE(facts.contains("top_spots"));
}

TEST_F(AiBriefingOverHttp, ServerKeyStandsInAndFailuresAreWorded) {
  start("sk-server-synthetic");
  struct Case {
    int upstream;
    int status;
    const char* error;
    bool needs_key;
  };
  const Case cases[] = {
      {403, 401, "That API key was rejected. Check it and try again.", true},
      {401, 401, "That API key was rejected. Check it and try again.", true},
      {429, 429, "Anthropic is rate limited right now. Try again shortly.", false},
      {500, 502, "Anthropic API error (500).", false},
  };
  for (const Case& c : cases) {
    api_.answer(c.upstream, R"({"type":"error"})");
    EXPECT_EQ(post(Json::object(), c.status), (Json{{"error", c.error}, {"needsKey", c.needs_key}}))
        << c.upstream;
    EXPECT_EQ(api_.lastHeader("x-api-key"), "sk-server-synthetic");
  }
}

TEST_F(AiBriefingOverHttp, NoKeyOrABadBodyNeverCallsTheApi) {
  start("");
  EXPECT_EQ(post(Json::object(), 401)["needsKey"], true);
  EXPECT_EQ(post({{"apiKey", "   "}}, 401)["needsKey"], true);
  EXPECT_EQ(post({{"apiKey", 42}}, 400)["needsKey"], false);
  auto res = server_->client().Post("/api/ai-briefing", "[1,2", "application/json");
  EXPECT_EQ(res->status, 400);
  EXPECT_EQ(api_.calls(), 0);
}

TEST_F(AiBriefingOverHttp, KeysNeverReachAnotherHostOrCarryHeaders) {
  start("sk-server-synthetic");
  FakeMessagesApi elsewhere;
  api_.redirectTo(elsewhere.base() + "/v1/messages");
  EXPECT_EQ(post({{"apiKey", "sk-synthetic"}}, 502)["error"], "Anthropic API error (307).");
  EXPECT_EQ(post(Json::object(), 502)["error"], "Anthropic API error (307).");
  EXPECT_EQ(elsewhere.calls(), 0);

  api_.answer(200, R"({"content":[]})");
  const int calls = api_.calls();
  for (const char* key : {"sk-a\r\nX-Injected: 1", "sk a", "sk-\u00e9", "sk-a\tb"}) {
    EXPECT_EQ(post({{"apiKey", key}}, 400)["needsKey"], true) << key;
  }
  EXPECT_EQ(api_.calls(), calls);
}

TEST_F(AiBriefingOverHttp, LimitsPerClientAndOnTheServersOwnKey) {
  start("sk-server-synthetic", [](ServerOptions& options) {
    options.ai_calls_per_client_per_day = 3;
    options.ai_server_key_calls_per_day = 1;
  });
  api_.answer(200, R"({"content":[{"type":"text","text":"ok"}]})");
  post(Json::object(), 200);
  // The service's key is spent for the day; a caller's own key still works.
  EXPECT_EQ(post(Json::object(), 429)["needsKey"], true);
  post({{"apiKey", "sk-synthetic"}}, 200);
  EXPECT_EQ(api_.calls(), 2);
  // Three calls from this address today, whatever their key.
  EXPECT_EQ(post({{"apiKey", "sk-synthetic"}}, 429)["needsKey"], false);
  EXPECT_EQ(api_.calls(), 2);
}

}  // namespace
}  // namespace tarrowind::server
