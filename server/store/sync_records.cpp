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

std::optional<SyncRecord> syncRecordOf(RecordKind kind, const core::Json& record) {
  if (!record.is_object()) return std::nullopt;
  const auto id = record.find("id");
  if (id == record.end() || !id->is_string()) return std::nullopt;
  const char* started = kind == RecordKind::kCatch ? "logged_at" : "started_at";
  const auto start = timeMember(record, started);
  SyncRecord out;
  out.id = id->get<std::string>();
  out.changed_at = timeMember(record, "updated_at").value_or(start.value_or(0));
  out.sort_at = kind == RecordKind::kCatch ? start.value_or(0) : out.changed_at;
  out.json = record.dump();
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

std::string unionJson(const SyncUnion& records) {
  std::string out = "{\"catches\":";
  appendList(out, records.catches);
  out += ",\"trips\":";
  appendList(out, records.trips);
  out += '}';
  return out;
}

}  // namespace tarrowind::server
