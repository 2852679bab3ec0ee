// The data routes the engine's live client uses from a browser: NOAA CO-OPS, CoastWatch ERDDAP,
// FWC red tide and NEXRAD storm cells, fetched here with the engine's own clients and kept
// briefly. A source that cannot be reached answers {"_unavailable": true}, never an error.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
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
  // The answers kept, by the size of their text (one national storm table is megabytes).
  static constexpr std::size_t kMostCachedBytes = 64 * 1024 * 1024;

  // Upstream addresses come from `settings` (noaa_base, erddap_griddap_base, fwc_base,
  // iem_base); its service_base is ignored, so a route never calls itself.
  explicit DataRoutes(core::Settings settings);

  // `raw_query`: the query text as received, without "?"; its pairs with a key the engine sends to
  // CO-OPS are forwarded unchanged, in their order, and the rest dropped.
  Reply noaa(std::string_view raw_query);
  // 400 unless `path` is a dataset id followed by ".json", so no other address can be reached.
  Reply erddap(const std::string& path, const std::string& q);
  Reply redTide(const std::string& county, std::optional<std::string> lat,
                std::optional<std::string> lon);
  Reply nexrad(const std::string& lat, const std::string& lon);

  // The bytes of answer text kept now.
  std::size_t cachedBytes();

 private:
  struct Cached {
    std::chrono::steady_clock::time_point at;
    std::string text;
  };

  // The answer of `url` as compact JSON text, cached; nothing when the source cannot be reached
  // or its answer fails `usable`.
  std::optional<std::string> fetch(const std::string& url, long timeout_ms,
                                   bool (*usable)(const core::Json&));
  void keep(const std::string& url, const std::string& text,
            std::chrono::steady_clock::time_point now);

  core::Settings settings_;
  std::mutex mutex_;
  std::map<std::string, Cached> cache_;
  std::deque<std::pair<std::chrono::steady_clock::time_point, std::string>> order_;
  std::size_t bytes_ = 0;
};

// True for "noaacwBLENDEDsstDNDaily.json": letters, digits and "_" then ".json".
bool isErddapDatasetPath(std::string_view path);

}  // namespace tarrowind::server
