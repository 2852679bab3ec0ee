// The embedded sync store: one SQLite file in WAL mode. One connection, one exchange at a time in
// this process; BEGIN IMMEDIATE keeps other processes on the same file out of the way too.
#pragma once

#include <mutex>
#include <string>

#include "server/store/sync_store.hpp"

struct sqlite3;

namespace tarrowind::server {

class SqliteStore final : public SyncStore {
 public:
  explicit SqliteStore(const std::string& path, SyncQuota quota = {});
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  SyncUnion exchange(const std::string& code, const SyncBatch& incoming) override;

 private:
  const SyncQuota quota_;
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace tarrowind::server
