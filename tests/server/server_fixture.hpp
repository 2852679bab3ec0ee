// Test support for the web service: the database back ends the suites run against, and a real
// tarrowind-server on 127.0.0.1 with a client for it.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "core/json.hpp"
#include "server/http_server.hpp"

namespace tarrowind::server::testing {

// Every live source of the engine points at a closed local port before the process settings are
// first read, so engine reads answer from the built-in samples and nothing leaves the machine.
inline const bool kEngineOffline = [] {
  for (const char* name :
       {"TARROWIND_NOAA_BASE", "TARROWIND_OPEN_METEO_BASE", "TARROWIND_MARINE_BASE",
        "TARROWIND_USGS_BASE", "TARROWIND_ERDDAP_GRIDDAP_BASE", "TARROWIND_FWC_BASE",
        "TARROWIND_NWS_BASE", "TARROWIND_IEM_BASE", "TARROWIND_AI_API_BASE"}) {
    setenv(name, "http://127.0.0.1:1", 1);
  }
  setenv("TARROWIND_SERVICE_BASE", "", 1);
  return true;
}();

// A fresh folder under the system's temporary directory, removed with the object.
class TempDir {
 public:
  TempDir() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("tarrowind-server-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The database a suite runs against: a SQLite file in a temporary folder, or the PostgreSQL
// server named by TARROWIND_TEST_POSTGRES (skipped with a message when it is not set).
enum class Backend { kSqlite, kPostgres };

inline std::string backendName(Backend backend) {
  return backend == Backend::kSqlite ? "Sqlite" : "Postgres";
}

// The database address for `backend`, or "" when the suite must skip.
inline std::string databaseFor(Backend backend, const TempDir& dir) {
  if (backend == Backend::kSqlite) return "sqlite:" + (dir.path() / "sync.db").string();
  const char* address = std::getenv("TARROWIND_TEST_POSTGRES");
  return address != nullptr ? address : "";
}

#define SKIP_WITHOUT_DATABASE(db)                                                            \
  if ((db).empty()) {                                                                        \
    GTEST_SKIP() << "TARROWIND_TEST_POSTGRES is not set; PostgreSQL cases skipped "          \
                    "(tests/server/with-postgres.sh runs them against a throw-away server)"; \
  }

// A sync code no other test uses, so suites can share one PostgreSQL database.
inline std::string freshCode() {
  static const std::string alphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
  static std::mt19937_64 random{std::random_device{}()};
  std::string code;
  for (int i = 0; i < 12; ++i) code += alphabet[random() % alphabet.size()];
  return code;
}

// A running server on 127.0.0.1, stopped with the object.
class RunningServer {
 public:
  explicit RunningServer(ServerOptions options) {
    options.bind = "127.0.0.1";
    options.port = 0;
    server_ = std::make_unique<HttpServer>(std::move(options));
    port_ = server_->bind();
    thread_ = std::thread([this] { server_->run(); });
    while (!server_->isRunning()) std::this_thread::yield();
  }
  ~RunningServer() {
    server_->stop();
    thread_.join();
  }
  RunningServer(const RunningServer&) = delete;
  RunningServer& operator=(const RunningServer&) = delete;

  int port() const { return port_; }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  httplib::Client client() const {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(30, 0);
    return client;
  }

 private:
  std::unique_ptr<HttpServer> server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace tarrowind::server::testing
