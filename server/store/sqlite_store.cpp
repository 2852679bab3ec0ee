// SQLite back end of the sync store. Every value goes in through a bound parameter.
#include "server/store/sqlite_store.hpp"

#include <sqlite3.h>

#include <stdexcept>

namespace tarrowind::server {
namespace {

constexpr int kBusyTimeoutMs = 5000;

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS sync_records (
  code TEXT NOT NULL,
  kind TEXT NOT NULL,
  id TEXT NOT NULL,
  changed_at INTEGER NOT NULL,
  sort_at INTEGER NOT NULL,
  body TEXT NOT NULL,
  PRIMARY KEY (code, kind, id)
) WITHOUT ROWID;
)sql";

const char* kindName(RecordKind kind) { return kind == RecordKind::kCatch ? "catch" : "trip"; }

[[noreturn]] void fail(sqlite3* db, const std::string& what) {
  throw std::runtime_error("sync store: " + what + ": " + sqlite3_errmsg(db));
}

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) fail(db, "prepare");
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bind(int index, const std::string& text) {
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& bind(int index, long long number) {
    sqlite3_bind_int64(stmt_, index, number);
    return *this;
  }
  // True while a row is ready.
  bool step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(db_, "step");
  }
  std::string text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return data == nullptr ? std::string() : std::string(data, sqlite3_column_bytes(stmt_, column));
  }
  long long number(int column) const { return sqlite3_column_int64(stmt_, column); }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

void run(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string text = error != nullptr ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error(std::string("sync store: ") + text);
  }
}

StoredIndex storedOf(sqlite3* db, const std::string& code, RecordKind kind) {
  StoredIndex stored;
  Statement select(db,
                   "SELECT id, changed_at, length(CAST(body AS BLOB)) FROM sync_records "
                   "WHERE code = ?1 AND kind = ?2");
  select.bind(1, code).bind(2, std::string(kindName(kind)));
  while (select.step()) {
    const std::string id = select.text(0);
    stored.changed_at[id] = select.number(1);
    stored.bytes[id] = static_cast<std::size_t>(select.number(2));
  }
  return stored;
}

void write(sqlite3* db, const std::string& code, RecordKind kind,
           const std::vector<SyncRecord>& writes) {
  for (const SyncRecord& record : writes) {
    Statement upsert(db,
                     "INSERT INTO sync_records (code, kind, id, changed_at, sort_at, body) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (code, kind, id) DO UPDATE SET "
                     "changed_at = excluded.changed_at, sort_at = excluded.sort_at, "
                     "body = excluded.body");
    upsert.bind(1, code).bind(2, std::string(kindName(kind))).bind(3, record.id);
    upsert.bind(4, record.changed_at).bind(5, record.sort_at).bind(6, record.json);
    upsert.step();
  }
}

std::vector<std::string> unionOf(sqlite3* db, const std::string& code, RecordKind kind) {
  Statement select(db,
                   "SELECT body FROM sync_records WHERE code = ?1 AND kind = ?2 "
                   "ORDER BY sort_at DESC, id");
  select.bind(1, code).bind(2, std::string(kindName(kind)));
  std::vector<std::string> bodies;
  while (select.step()) bodies.push_back(select.text(0));
  return bodies;
}

}  // namespace

SqliteStore::SqliteStore(const std::string& path, SyncQuota quota) : quota_(quota) {
  if (sqlite3_open_v2(path.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("sync store: cannot open " + path + ": " + reason);
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  try {
    run(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
    run(db_, kSchema);
  } catch (...) {
    sqlite3_close(db_);
    throw;
  }
}

SqliteStore::~SqliteStore() { sqlite3_close(db_); }

SyncUnion SqliteStore::exchange(const std::string& code, const SyncBatch& incoming) {
  std::lock_guard lock(mutex_);
  run(db_, "BEGIN IMMEDIATE");
  try {
    const StoredIndex catches = storedOf(db_, code, RecordKind::kCatch);
    const StoredIndex trips = storedOf(db_, code, RecordKind::kTrip);
    const auto catch_writes = recordsToWrite(catches.changed_at, incoming.catches);
    const auto trip_writes = recordsToWrite(trips.changed_at, incoming.trips);
    checkQuota(quota_, catches, catch_writes, trips, trip_writes);
    write(db_, code, RecordKind::kCatch, catch_writes);
    write(db_, code, RecordKind::kTrip, trip_writes);
    SyncUnion answer{unionOf(db_, code, RecordKind::kCatch), unionOf(db_, code, RecordKind::kTrip)};
    run(db_, "COMMIT");
    return answer;
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace tarrowind::server
