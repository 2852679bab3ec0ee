// The records one sync exchange carries, reduced to what the store needs to merge them: the id,
// the change time that decides which copy wins, the time the answer is sorted by, and the record's
// JSON text exactly as the device sent it.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/instant.hpp"
#include "core/json.hpp"

namespace tarrowind::server {

enum class RecordKind { kCatch, kTrip };

struct SyncRecord {
  std::string id;
  core::Instant changed_at = 0;  // updated_at, else logged_at / started_at, else 0
  core::Instant sort_at = 0;     // catches: logged_at; trips: the change time
  std::string json;              // compact JSON text of the whole record
};

struct SyncBatch {
  std::vector<SyncRecord> catches;
  std::vector<SyncRecord> trips;
};

// The union a code holds, each list newest first, as JSON texts.
struct SyncUnion {
  std::vector<std::string> catches;
  std::vector<std::string> trips;
};

// How far ahead of the service's clock a change time may stand. A later one is taken as this
// bound, in the kept text too, so a record stamped in the year 9999 cannot outrank every edit
// that follows it.
inline constexpr core::Instant kMostAhead = core::kMsPerDay;

// What one code may hold, catches and trips together, so one device (or one guessed code)
// cannot fill the store or hold its lock for long.
struct SyncQuota {
  std::size_t max_records = 20'000;
  std::size_t max_bytes = 64 * 1024 * 1024;
};

class SyncQuotaExceeded : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a code holds of one kind: each id's change time and the size of its text.
struct StoredIndex {
  std::map<std::string, core::Instant> changed_at;
  std::map<std::string, std::size_t> bytes;
};

// Throws SyncQuotaExceeded when the code would hold more than `quota` once the writes of both
// kinds are stored over what it holds.
void checkQuota(const SyncQuota& quota, const StoredIndex& catches,
                const std::vector<SyncRecord>& catch_writes, const StoredIndex& trips,
                const std::vector<SyncRecord>& trip_writes);

// A record as the store keeps it; nothing for an entry without a text `id`, which no device
// keeps either. `now` is the service's clock.
std::optional<SyncRecord> syncRecordOf(RecordKind kind, const core::Json& record,
                                       core::Instant now);

// The incoming records that must be written: those whose id is new, and those whose change time
// is later than the stored copy's. Ties go to the copy already kept, stored or earlier in the
// batch, so a record is never replaced by an equally stamped one.
std::vector<SyncRecord> recordsToWrite(const std::map<std::string, core::Instant>& stored,
                                       const std::vector<SyncRecord>& incoming);

// {"catches":[...],"trips":[...]} from the stored texts, without reparsing them.
std::string unionJson(const SyncUnion& records);

}  // namespace tarrowind::server
