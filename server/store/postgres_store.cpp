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

void mergeKind(pqxx::work& tx, const std::string& code, RecordKind kind,
               const std::vector<SyncRecord>& incoming) {
  if (incoming.empty()) return;
  std::map<std::string, core::Instant> stored;
  const pqxx::result rows =
      tx.exec_params("SELECT id, changed_at FROM sync_records WHERE code = $1 AND kind = $2", code,
                     kindName(kind));
  for (const auto& row : rows) stored[row[0].as<std::string>()] = row[1].as<long long>();

  for (const SyncRecord& record : recordsToWrite(stored, incoming)) {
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

PostgresStore::PostgresStore(std::string address, std::size_t max_connections)
    : address_(std::move(address)), max_connections_(std::max<std::size_t>(1, max_connections)) {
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
    mergeKind(tx, code, RecordKind::kCatch, incoming.catches);
    mergeKind(tx, code, RecordKind::kTrip, incoming.trips);
    SyncUnion answer{unionOf(tx, code, RecordKind::kCatch), unionOf(tx, code, RecordKind::kTrip)};
    tx.commit();
    give(std::move(connection));
    return answer;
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
