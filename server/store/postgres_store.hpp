// The PostgreSQL sync store: a small pool of connections, one transaction per exchange, and a
// per-code transaction lock so that concurrent exchanges for one code run one after another.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/store/sync_store.hpp"

namespace tarrowind::server {

class PostgresStore final : public SyncStore {
 public:
  // Connects once to create the table; throws std::runtime_error when the server cannot be used.
  explicit PostgresStore(std::string address, SyncQuota quota = {},
                         std::size_t max_connections = 8);
  ~PostgresStore() override;

  SyncUnion exchange(const std::string& code, const SyncBatch& incoming) override;

 private:
  struct Connection;  // one libpqxx connection

  std::unique_ptr<Connection> take();
  void give(std::unique_ptr<Connection> connection);

  const std::string address_;
  const SyncQuota quota_;
  const std::size_t max_connections_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<Connection>> idle_;
  std::size_t open_ = 0;
};

}  // namespace tarrowind::server
