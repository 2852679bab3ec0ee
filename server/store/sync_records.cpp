// The store-side merge rule: newest change wins, ties to the kept copy, nothing ever removed.
#include "server/store/sync_records.hpp"

namespace tarrowind::server {
namespace {

std::optional<core::Instant> timeMember(const core::Json& record, const char* name) {
  const auto it = record.find(name);
  if (it == record.end() || !it->is_string()) return std::nullopt;
  return core::parseIso(it->get_ref<const std::string&>());
}

void appendList(std::string& out, const std::vector<std::string>& texts) {
  out += '[';
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += ',';
    out += texts[i];
  }
  out += ']';
}

}  // namespace

std::optional<SyncRecord> syncRecordOf(RecordKind kind, const core::Json& record,
                                       core::Instant now) {
  if (!record.is_object()) return std::nullopt;
  const auto id = record.find("id");
  if (id == record.end() || !id->is_string()) return std::nullopt;
  const char* started = kind == RecordKind::kCatch ? "logged_at" : "started_at";
  const auto start = timeMember(record, started);
  const auto updated = timeMember(record, "updated_at");
  SyncRecord out;
  out.id = id->get<std::string>();
  out.changed_at = updated.value_or(start.value_or(0));
  out.sort_at = kind == RecordKind::kCatch ? start.value_or(0) : out.changed_at;
  const core::Instant latest = now + kMostAhead;
  if (out.changed_at <= latest) {
    out.json = record.dump();  // depth-limited when parsed, so the walk is bounded
    return out;
  }
  core::Json clamped = record;
  clamped[updated ? "updated_at" : started] = core::isoText(latest);
  out.changed_at = latest;
  if (kind == RecordKind::kTrip) out.sort_at = latest;
  out.json = clamped.dump();
  return out;
}

std::vector<SyncRecord> recordsToWrite(const std::map<std::string, core::Instant>& stored,
                                       const std::vector<SyncRecord>& incoming) {
  std::map<std::string, core::Instant> kept = stored;
  std::map<std::string, std::size_t> write_index;
  std::vector<SyncRecord> writes;
  for (const SyncRecord& record : incoming) {
    const auto known = kept.find(record.id);
    if (known != kept.end() && record.changed_at <= known->second) continue;
    kept[record.id] = record.changed_at;
    const auto pending = write_index.find(record.id);
    if (pending != write_index.end()) {
      writes[pending->second] = record;
    } else {
      write_index[record.id] = writes.size();
      writes.push_back(record);
    }
  }
  return writes;
}

void checkQuota(const SyncQuota& quota, const StoredIndex& catches,
                const std::vector<SyncRecord>& catch_writes, const StoredIndex& trips,
                const std::vector<SyncRecord>& trip_writes) {
  std::size_t records = 0;
  std::size_t bytes = 0;
  const auto add = [&](const StoredIndex& stored, const std::vector<SyncRecord>& writes) {
    records += stored.changed_at.size();
    for (const auto& [id, size] : stored.bytes) bytes += size;
    for (const SyncRecord& record : writes) {
      const auto replaced = stored.bytes.find(record.id);
      if (replaced == stored.bytes.end()) {
        ++records;
      } else {
        bytes -= replaced->second;
      }
      bytes += record.json.size();
    }
  };
  add(catches, catch_writes);
  add(trips, trip_writes);
  if (records > quota.max_records || bytes > quota.max_bytes) {
    throw SyncQuotaExceeded("the sync code would hold more than its quota");
  }
}

std::string unionJson(const SyncUnion& records) {
  std::string out = "{\"catches\":";
  appendList(out, records.catches);
  out += ",\"trips\":";
  appendList(out, records.trips);
  out += '}';
  return out;
}

}  // namespace tarrowind::server
