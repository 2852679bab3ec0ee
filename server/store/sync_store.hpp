// Where the web service keeps what devices sharing a sync code have sent: one interface, an
// embedded SQLite file by default or a PostgreSQL server, chosen by the database address.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "server/store/sync_records.hpp"

namespace tarrowind::server {

class SyncStore {
 public:
  virtual ~SyncStore() = default;
  // Merges `incoming` into what the code holds and answers the whole union, in one transaction:
  // exchanges for one code run one after another, so none loses another's records. Throws
  // std::runtime_error when the database fails.
  virtual SyncUnion exchange(const std::string& code, const SyncBatch& incoming) = 0;
};

// "sqlite:PATH" or "postgresql://..." ("postgres://" too). Throws std::invalid_argument for any
// other address and std::runtime_error when the database cannot be opened.
// `quota` bounds what each code may hold; an exchange past it throws SyncQuotaExceeded and
// changes nothing.
std::unique_ptr<SyncStore> openSyncStore(std::string_view address, SyncQuota quota = {});

}  // namespace tarrowind::server
