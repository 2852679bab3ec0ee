// The web service's HTTP front: cpp-httplib on a worker pool, answering the page bundle, the
// engine's /engine/ routes and the program's online services, with the browser-safety rules
// applied to every answer.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/settings.hpp"
#include "server/chart_route.hpp"
#include "server/store/sync_records.hpp"

namespace tarrowind::server {

struct ServerOptions {
  std::string bind = "127.0.0.1";
  int port = 8787;  // 0 = any free port
  std::string db = "sqlite:tarrowind-sync.db";
  std::filesystem::path bundle = "web/dist";  // a folder or a packed bundle file
  std::size_t threads = 0;                    // 0 = sized to the machine
  // How long a connection may take to send a request's headers, from its opening or its last
  // answer, before it is cut.
  std::chrono::milliseconds header_deadline{10'000};
  std::size_t sync_max_bytes = 0;     // 0 = the default cap
  int sync_attempts_per_minute = 30;  // per client address; 0 = no limit
  SyncQuota sync_quota;               // what one sync code may hold
  std::filesystem::path chart_cache_dir = "chart-cache";
  std::uintmax_t chart_cache_max_bytes = kDefaultChartCacheBytes;
  std::string ai_key;                             // the server's own Anthropic key; "" = none
  int ai_calls_per_client_per_day = 20;           // per client address; 0 = no limit
  std::size_t ai_server_key_calls_per_day = 200;  // calls spending ai_key, all clients together
  std::vector<std::string> trusted_proxies;       // peers whose X-Forwarded-For is believed
  std::vector<std::string> public_origins;        // the service's own public origins
  core::Settings settings;                        // upstream addresses
};

class HttpServer {
 public:
  // Opens the store and the bundle; throws std::runtime_error or std::invalid_argument when
  // either cannot be used.
  explicit HttpServer(ServerOptions options);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds the address; returns the port (useful with port 0). Throws when binding fails.
  int bind();
  // Serves until stop(); call after bind().
  void run();
  bool isRunning() const;
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The worker count used when none is given: enough that slow upstream calls and keep-alive
// connections do not starve quick reads on a small machine.
std::size_t defaultThreadCount();

}  // namespace tarrowind::server
