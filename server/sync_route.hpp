// POST /api/sync?code=: stores the union of what the devices sharing a code send and answers it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "server/reply.hpp"
#include "server/store/sync_store.hpp"

namespace tarrowind::server {

// The default cap on a sync body: room for several hundred catches with their photo thumbnails.
inline constexpr std::size_t kDefaultSyncMaxBytes = 8 * 1024 * 1024;

// The code trimmed and upper-cased when it is 4 to 12 of A-Z and 0-9; nothing otherwise.
std::optional<std::string> normaliseSyncCode(std::string_view raw);

// The records of a sync body: a JSON object whose `catches` and `trips`, when present, are
// arrays. Entries without a text `id` are left out, as the devices' own merge drops them.
// Nothing for a body of any other shape, or one nested or keyed beyond the outside limits.
// `now` is the service's clock, which bounds change times (kMostAhead).
std::optional<SyncBatch> syncBatchOf(std::string_view body, core::Instant now);

// 400 for a bad code or body, 413 above `max_bytes` or past the code's quota, 503 when the store
// fails; otherwise the union the code holds after the merge.
Reply syncExchange(SyncStore& store, std::string_view raw_code, std::string_view body,
                   std::size_t max_bytes, core::Instant now);

}  // namespace tarrowind::server
