// The records one sync exchange carries, reduced to what the store needs to merge them: the id,
// the change time that decides which copy wins, the time the answer is sorted by, and the record's
// JSON text exactly as the device sent it.
#pragma once

#include <map>
#include <optional>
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

// A record as the store keeps it; nothing for an entry without a text `id`, which no device
// keeps either.
std::optional<SyncRecord> syncRecordOf(RecordKind kind, const core::Json& record);

// The incoming records that must be written: those whose id is new, and those whose change time
// is later than the stored copy's. Ties go to the copy already kept, stored or earlier in the
// batch, so a record is never replaced by an equally stamped one.
std::vector<SyncRecord> recordsToWrite(const std::map<std::string, core::Instant>& stored,
                                       const std::vector<SyncRecord>& incoming);

// {"catches":[...],"trips":[...]} from the stored texts, without reparsing them.
std::string unionJson(const SyncUnion& records);

}  // namespace tarrowind::server
