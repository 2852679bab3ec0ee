// The sync exchange: validation in front of the store.
#include "server/sync_route.hpp"

#include <cctype>
#include <exception>
#include <iostream>

#include "core/json_limits.hpp"

namespace tarrowind::server {
namespace {

constexpr std::size_t kShortestCode = 4;
constexpr std::size_t kLongestCode = 12;
// The body's size is checked against the configured cap before parsing.
constexpr core::JsonLimits kSyncBodyLimits{.max_depth = core::kOutsideJsonLimits.max_depth,
                                           .max_keys = core::kOutsideJsonLimits.max_keys};

bool listOf(const core::Json& body, const char* name, RecordKind kind, core::Instant now,
            std::vector<SyncRecord>& out) {
  const auto it = body.find(name);
  if (it == body.end()) return true;
  if (!it->is_array()) return false;
  out.reserve(it->size());
  for (const core::Json& entry : *it) {
    if (auto record = syncRecordOf(kind, entry, now)) out.push_back(std::move(*record));
  }
  return true;
}

}  // namespace

std::optional<std::string> normaliseSyncCode(std::string_view raw) {
  const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!raw.empty() && space(raw.front())) raw.remove_prefix(1);
  while (!raw.empty() && space(raw.back())) raw.remove_suffix(1);
  if (raw.size() < kShortestCode || raw.size() > kLongestCode) return std::nullopt;
  std::string code;
  for (const char c : raw) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool allowed = (upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9');
    if (!allowed) return std::nullopt;
    code.push_back(upper);
  }
  return code;
}

std::optional<SyncBatch> syncBatchOf(std::string_view body, core::Instant now) {
  const auto parsed = core::parseJsonWithin(body, kSyncBodyLimits);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  SyncBatch batch;
  if (!listOf(*parsed, "catches", RecordKind::kCatch, now, batch.catches)) return std::nullopt;
  if (!listOf(*parsed, "trips", RecordKind::kTrip, now, batch.trips)) return std::nullopt;
  return batch;
}

Reply syncExchange(SyncStore& store, std::string_view raw_code, std::string_view body,
                   std::size_t max_bytes, core::Instant now) {
  const auto code = normaliseSyncCode(raw_code);
  if (!code) return errorReply(400, "code must be 4 to 12 letters or digits");
  if (body.size() > max_bytes) return errorReply(413, "sync body is too large");
  const auto batch = syncBatchOf(body, now);
  if (!batch) {
    return errorReply(400, "body must be a JSON object with catches and trips arrays");
  }
  try {
    return {200, std::string(kJsonType), unionJson(store.exchange(*code, *batch)), {}};
  } catch (const SyncQuotaExceeded&) {
    return errorReply(413, "this sync code holds as many records as it may");
  } catch (const std::exception& error) {
    std::cerr << "tarrowind-server: " << error.what() << '\n';
    return errorReply(503, "sync store unavailable");
  }
}

}  // namespace tarrowind::server
