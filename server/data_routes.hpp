// The data routes the engine's live client uses from a browser: NOAA CO-OPS, CoastWatch ERDDAP,
// FWC red tide and NEXRAD storm cells, fetched here with the engine's own clients and kept
// briefly. A source that cannot be reached answers {"_unavailable": true}, never an error.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "conditions/json_client.hpp"
#include "core/settings.hpp"
#include "server/reply.hpp"

namespace tarrowind::server {

class DataRoutes {
 public:
  static constexpr std::chrono::minutes kCacheFor{5};

  // Upstream addresses come from `settings` (noaa_base, erddap_griddap_base, fwc_base,
  // iem_base); its service_base is ignored, so a route never calls itself.
  explicit DataRoutes(core::Settings settings);

  // `raw_query`: the query text as received, without "?", forwarded unchanged.
  Reply noaa(std::string_view raw_query);
  // 400 unless `path` is a dataset id followed by ".json", so no other address can be reached.
  Reply erddap(const std::string& path, const std::string& q);
  Reply redTide(const std::string& county, std::optional<std::string> lat,
                std::optional<std::string> lon);
  Reply nexrad(const std::string& lat, const std::string& lon);

 private:
  struct Cached {
    std::chrono::steady_clock::time_point at;
    core::Json body;
  };

  // The parsed answer of `url`, cached; nothing when the source cannot be reached or its answer
  // fails `usable`.
  std::optional<core::Json> fetch(const std::string& url, long timeout_ms,
                                  bool (*usable)(const core::Json&));

  core::Settings settings_;
  std::mutex mutex_;
  std::map<std::string, Cached> cache_;
};

// True for "noaacwBLENDEDsstDNDaily.json": letters, digits and "_" then ".json".
bool isErddapDatasetPath(std::string_view path);

}  // namespace tarrowind::server
