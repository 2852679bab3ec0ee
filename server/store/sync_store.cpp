// Picks the store back end from the database address.
#include "server/store/sync_store.hpp"

#include <stdexcept>

#include "server/store/postgres_store.hpp"
#include "server/store/sqlite_store.hpp"

namespace tarrowind::server {

std::unique_ptr<SyncStore> openSyncStore(std::string_view address, SyncQuota quota) {
  if (address.starts_with("sqlite:")) {
    const std::string path(address.substr(7));
    if (path.empty()) throw std::invalid_argument("database address sqlite: names no file");
    return std::make_unique<SqliteStore>(path, quota);
  }
  if (address.starts_with("postgresql://") || address.starts_with("postgres://")) {
    return std::make_unique<PostgresStore>(std::string(address), quota);
  }
  throw std::invalid_argument("database address must be sqlite:PATH or postgresql://...");
}

}  // namespace tarrowind::server
