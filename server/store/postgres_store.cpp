// PostgreSQL back end of the sync store. Every value goes in through a bound parameter.
#include "server/store/postgres_store.hpp"

#include <algorithm>
#include <pqxx/pqxx>
#include <stdexcept>

namespace tarrowind::server {
namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS sync_records (
  code TEXT NOT NULL,
  kind TEXT NOT NULL,
  id TEXT NOT NULL,
  changed_at BIGINT NOT NULL,
  sort_at BIGINT NOT NULL,
  body TEXT NOT NULL,
  PRIMARY KEY (code, kind, id)
)
)sql";

std::string kindName(RecordKind kind) { return kind == RecordKind::kCatch ? "catch" : "trip"; }

StoredIndex storedOf(pqxx::work& tx, const std::string& code, RecordKind kind) {
  StoredIndex stored;
  const pqxx::result rows = tx.exec_params(
      "SELECT id, changed_at, octet_length(body) FROM sync_records WHERE code = $1 AND kind = $2",
      code, kindName(kind));
  for (const auto& row : rows) {
    const auto id = row[0].as<std::string>();
    stored.changed_at[id] = row[1].as<long long>();
    stored.bytes[id] = row[2].as<std::size_t>();
  }
  return stored;
}

void write(pqxx::work& tx, const std::string& code, RecordKind kind,
           const std::vector<SyncRecord>& writes) {
  for (const SyncRecord& record : writes) {
    tx.exec_params(
        "INSERT INTO sync_records (code, kind, id, changed_at, sort_at, body) "
        "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (code, kind, id) DO UPDATE SET "
        "changed_at = excluded.changed_at, sort_at = excluded.sort_at, body = excluded.body",
        code, kindName(kind), record.id, static_cast<long long>(record.changed_at),
        static_cast<long long>(record.sort_at), record.json);
  }
}

std::vector<std::string> unionOf(pqxx::work& tx, const std::string& code, RecordKind kind) {
  const pqxx::result rows = tx.exec_params(
      "SELECT body FROM sync_records WHERE code = $1 AND kind = $2 ORDER BY sort_at DESC, id", code,
      kindName(kind));
  std::vector<std::string> bodies;
  bodies.reserve(rows.size());
  for (const auto& row : rows) bodies.push_back(row[0].as<std::string>());
  return bodies;
}

}  // namespace

struct PostgresStore::Connection {
  explicit Connection(const std::string& address) : db(address) {}
  pqxx::connection db;
};

PostgresStore::PostgresStore(std::string address, SyncQuota quota, std::size_t max_connections)
    : address_(std::move(address)),
      quota_(quota),
      max_connections_(std::max<std::size_t>(1, max_connections)) {
  try {
    auto connection = std::make_unique<Connection>(address_);
    pqxx::work tx(connection->db);
    tx.exec0(kSchema);
    tx.commit();
    give(std::move(connection));
    open_ = 1;
  } catch (const pqxx::failure& error) {
    throw std::runtime_error(std::string("sync store: PostgreSQL: ") + error.what());
  }
}

PostgresStore::~PostgresStore() = default;

std::unique_ptr<PostgresStore::Connection> PostgresStore::take() {
  std::unique_lock lock(mutex_);
  available_.wait(lock, [this] { return !idle_.empty() || open_ < max_connections_; });
  if (!idle_.empty()) {
    auto connection = std::move(idle_.back());
    idle_.pop_back();
    return connection;
  }
  ++open_;
  lock.unlock();
  try {
    return std::make_unique<Connection>(address_);
  } catch (...) {
    std::lock_guard relock(mutex_);
    --open_;
    available_.notify_one();
    throw;
  }
}

void PostgresStore::give(std::unique_ptr<Connection> connection) {
  std::lock_guard lock(mutex_);
  if (connection && connection->db.is_open()) {
    idle_.push_back(std::move(connection));
  } else {
    --open_;
  }
  available_.notify_one();
}

SyncUnion PostgresStore::exchange(const std::string& code, const SyncBatch& incoming) {
  auto connection = take();
  try {
    pqxx::work tx(connection->db);
    // Serialises exchanges per code, including the first one, before any row exists to lock.
    tx.exec_params("SELECT pg_advisory_xact_lock(hashtextextended($1, 0))", code);
    const StoredIndex catches = storedOf(tx, code, RecordKind::kCatch);
    const StoredIndex trips = storedOf(tx, code, RecordKind::kTrip);
    const auto catch_writes = recordsToWrite(catches.changed_at, incoming.catches);
    const auto trip_writes = recordsToWrite(trips.changed_at, incoming.trips);
    checkQuota(quota_, catches, catch_writes, trips, trip_writes);
    write(tx, code, RecordKind::kCatch, catch_writes);
    write(tx, code, RecordKind::kTrip, trip_writes);
    SyncUnion answer{unionOf(tx, code, RecordKind::kCatch), unionOf(tx, code, RecordKind::kTrip)};
    tx.commit();
    give(std::move(connection));
    return answer;
  } catch (const SyncQuotaExceeded&) {
    give(std::move(connection));  // the transaction rolled back as it went out of scope
    throw;
  } catch (const pqxx::broken_connection& error) {
    give(nullptr);
    throw std::runtime_error(std::string("sync store: PostgreSQL: ") + error.what());
  } catch (const pqxx::failure& error) {
    give(std::move(connection));
    throw std::runtime_error(std::string("sync store: PostgreSQL: ") + error.what());
  } catch (...) {
    give(nullptr);  // the connection is dropped with this frame; its slot frees up
    throw;
  }
}

}  // namespace tarrowind::server
