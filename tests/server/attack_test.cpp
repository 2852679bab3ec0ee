// The web service tried as an attacker would, on 127.0.0.1 only and bounded in count and time:
// bodies that nest or spread without end, slow sockets, many ranges, abuse of sync, and error
// answers that must give nothing back. The many-key body's time is measured in bench/.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "server/http_server.hpp"
#include "server_fixture.hpp"

namespace tarrowind::server {
namespace {

using core::Json;
using testing::RunningServer;
using testing::TempDir;

ServerOptions offlineOptions(const TempDir& dir) {
  EXPECT_TRUE(testing::kEngineOffline);
  ServerOptions options;
  options.db = "sqlite:" + (dir.path() / "sync.db").string();
  options.bundle = dir.path() / "bundle";
  options.sync_attempts_per_minute = 0;
  return options;
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A plain TCP connection to the server, for clients no HTTP library would be.
class RawSocket {
 public:
  explicit RawSocket(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    timeval wait{.tv_sec = 0, .tv_usec = 200'000};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  }
  ~RawSocket() { close(fd_); }
  RawSocket(const RawSocket&) = delete;
  RawSocket& operator=(const RawSocket&) = delete;

  bool connected() const { return connected_; }
  bool send(std::string_view text) {
    return ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
  }
  // Everything the server sends until it closes or falls silent.
  std::string readAll() {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = recv(fd_, buffer, sizeof buffer, 0)) > 0;) {
      text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
  }
  // True once the server has closed its side (a read gives end of file or an error).
  bool closedByServer() {
    char buffer[4096];
    for (;;) {
      const ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
      if (got == 0) return true;
      if (got < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
    }
  }

 private:
  int fd_;
  bool connected_ = false;
};

std::string nested(std::size_t depth) {
  return R"({"zzz":)" + std::string(depth, '[') + std::string(depth, ']') + R"(,"catches":[]})";
}

std::string manyKeys(std::size_t keys) {
  std::string body = R"({"catches":[{"id":"a",)";
  for (std::size_t i = 0; i < keys; ++i) body += "\"k" + std::to_string(i) + "\":0,";
  body.back() = '}';
  return body + "]}";
}

TEST(Attack, NestedAndManyKeyedBodiesAreRefusedAndTheServiceLives) {
  TempDir dir;
  RunningServer server(offlineOptions(dir));
  auto client = server.client();
  struct Case {
    const char* path;
    std::string body;
  };
  const Case cases[] = {
      {"/api/sync?code=ABCD", nested(100'000)},
      {"/engine/analytics", nested(100'000)},
      {"/api/sync?code=ABCD", manyKeys(20'000)},
      {"/engine/analytics", manyKeys(20'000)},
      {"/api/ai-briefing?town=naples", "{\"apiKey\":" + std::string(30'000, '[')},
  };
  for (const auto& c : cases) {
    auto res = client.Post(c.path, c.body, "application/json");
    ASSERT_TRUE(res) << c.path << " brought the service down";
    EXPECT_EQ(res->status, 400) << c.path;
  }
  const std::string deep_param =
      "/engine/read/dashboard?town=naples&bias=" + std::string(4000, 'W') + "1dfQ";
  auto read = client.Get(deep_param.c_str());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->status, 400);
  EXPECT_EQ(client.Get("/engine/catalogue/towns?q=naples")->status, 200);
}

TEST(Attack, SlowSocketsAreCutAndReadsKeepAnswering) {
  TempDir dir;
  ServerOptions options = offlineOptions(dir);
  options.threads = 4;
  options.header_deadline = std::chrono::milliseconds(1500);
  RunningServer server(options);

  // More slow clients than workers, each sending a header line now and then, never the end.
  std::vector<std::unique_ptr<RawSocket>> slow;
  for (int i = 0; i < 12; ++i) {
    slow.push_back(std::make_unique<RawSocket>(server.port()));
    ASSERT_TRUE(slow.back()->connected());
    slow.back()->send("GET /engine/catalogue/towns HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  }
  std::atomic<bool> dripping = true;
  std::thread drip([&] {
    for (int round = 0; round < 40 && dripping; ++round) {
      for (auto& socket : slow) socket->send("X-Slow: 1\r\n");
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  });

  auto client = server.client();
  client.set_read_timeout(20, 0);
  auto read = client.Get("/engine/catalogue/towns?q=naples");
  dripping = false;
  drip.join();
  ASSERT_TRUE(read) << "a read found no worker while slow sockets held them";
  EXPECT_EQ(read->status, 200);
  int cut = 0;
  for (auto& socket : slow) cut += socket->closedByServer() ? 1 : 0;
  EXPECT_EQ(cut, 12);
}

TEST(Attack, ThirdPartyRoutesCannotTakeEveryWorker) {
  // A chart upstream that holds every tile until released (or for the route's own time-out).
  httplib::Server upstream;
  std::atomic<bool> release = false;
  upstream.Get(".*", [&](const httplib::Request&, httplib::Response& res) {
    for (int i = 0; i < 200 && !release; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    res.status = 404;
  });
  const int upstream_port = upstream.bind_to_any_port("127.0.0.1");
  std::thread upstream_thread([&] { upstream.listen_after_bind(); });

  TempDir dir;
  ServerOptions options = offlineOptions(dir);
  options.threads = 4;
  options.settings.chart_upstream =
      "http://127.0.0.1:" + std::to_string(upstream_port) + "/{z}/{x}/{y}.png";
  options.chart_cache_dir = dir.path() / "tiles";
  RunningServer server(options);

  std::vector<std::thread> tiles;
  std::atomic<int> busy = 0;
  for (int i = 0; i < 6; ++i) {
    tiles.emplace_back([&, i] {
      auto res = server.client().Get(("/api/chart?z=3&x=" + std::to_string(i) + "&y=1").c_str());
      if (res && res->status == 503) ++busy;
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // Well inside the upstream's hold: a read that had to wait for a tile's worker would fail.
  auto reader = server.client();
  reader.set_read_timeout(3, 0);
  auto read = reader.Get("/engine/catalogue/towns?q=naples");
  release = true;
  for (auto& t : tiles) t.join();
  upstream.stop();
  upstream_thread.join();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->status, 200);
  EXPECT_GT(busy, 0);  // half the four workers may wait on third parties, no more
}

TEST(Attack, ManyRangesAreRefusedAndOneIsServed) {
  TempDir dir;
  writeFile(dir.path() / "bundle/assets/app-Bx3k9_aQ.js", std::string(8000, 'x'));
  RunningServer server(offlineOptions(dir));
  auto client = server.client();
  std::string ranges = "bytes=0-";
  for (int i = 0; i < 2700; ++i) ranges += ",0-";
  auto many = client.Get("/assets/app-Bx3k9_aQ.js", {{"Range", ranges}});
  ASSERT_TRUE(many);
  EXPECT_EQ(many->status, 416);
  EXPECT_LT(many->body.size(), 200u);
  auto one = client.Get("/assets/app-Bx3k9_aQ.js", {{"Range", "bytes=0-9"}});
  EXPECT_EQ(one->status, 206);
  EXPECT_EQ(one->body, std::string(10, 'x'));
}

TEST(Attack, SyncQuotaAndForgedFutureStamps) {
  TempDir dir;
  ServerOptions options = offlineOptions(dir);
  options.sync_quota = {.max_records = 2, .max_bytes = 1 << 20};
  RunningServer server(options);
  auto client = server.client();
  const auto record = [](const std::string& id, const std::string& updated) {
    return Json{{"id", id}, {"logged_at", "2026-06-27T10:00:00.000Z"}, {"updated_at", updated}};
  };
  const Json forged = {{"catches", Json::array({record("a", "9999-12-31T23:59:59.000Z")})},
                       {"trips", Json::array()}};
  auto stored = client.Post("/api/sync?code=QUOTA1", forged.dump(), "application/json");
  ASSERT_EQ(stored->status, 200);
  const auto kept =
      core::parseIso(Json::parse(stored->body)["catches"][0]["updated_at"].get<std::string>());
  ASSERT_TRUE(kept);
  EXPECT_LT(*kept, *core::parseIso("2100-01-01T00:00:00Z"));

  const Json three = {{"catches", Json::array({record("b", "2026-06-27T10:00:00.000Z"),
                                               record("c", "2026-06-27T10:00:00.000Z")})}};
  auto over = client.Post("/api/sync?code=QUOTA1", three.dump(), "application/json");
  EXPECT_EQ(over->status, 413);
  auto after = client.Post("/api/sync?code=QUOTA1", "{}", "application/json");
  EXPECT_EQ(Json::parse(after->body)["catches"].size(), 1u);
}

TEST(Attack, ErrorAnswersGiveNothingBack) {
  TempDir dir;
  RunningServer server(offlineOptions(dir));
  auto client = server.client();
  const char* probes[] = {
      "/engine/read/find?species=%3Cscript%3Ealert(1)%3C%2Fscript%3E",
      "/engine/%3Cscript%3Ealert(1)%3C%2Fscript%3E",
      "/engine/read/dashboard?%3Cscript%3E%zz=1",
      "/engine/catalogue/rules?county=%3Cscript%3Ealert(1)%3C%2Fscript%3E",
  };
  for (const char* probe : probes) {
    auto res = client.Get(probe);
    ASSERT_TRUE(res) << probe;
    EXPECT_GE(res->status, 400) << probe;
    EXPECT_EQ(res->body.find("script"), std::string::npos) << probe << ": " << res->body;
  }
  // A request line too long for the library is answered by the library itself, still with the
  // security headers.
  RawSocket raw(server.port());
  raw.send("GET /" + std::string(20'000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n");
  const std::string answer = raw.readAll();
  EXPECT_NE(answer.find("X-Content-Type-Options: nosniff"), std::string::npos) << answer;
}

}  // namespace
}  // namespace tarrowind::server
