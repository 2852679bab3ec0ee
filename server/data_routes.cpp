// The data routes: validate the query, build the public source's address with the engine's own
// builders, fetch through the engine's HTTP client, cache, answer.
#include "server/data_routes.hpp"

#include <charconv>
#include <cmath>

#include "conditions/http_client.hpp"
#include "conditions/noaa_query.hpp"
#include "conditions/red_tide.hpp"
#include "conditions/storm_cells.hpp"
#include "core/geo.hpp"

namespace tarrowind::server {
namespace {

using core::Json;

// Under the live client's own time-outs (2.5 s, 9 s for the grid), so an answer still arrives
// while the caller waits for it.
constexpr long kTimeoutMs = 2000;
constexpr long kSlowTimeoutMs = 8000;
constexpr std::size_t kMostCached = 512;
constexpr std::size_t kLongestCounty = 64;

Reply unavailable() { return jsonReply(200, Json{{"_unavailable", true}}); }

bool anyAnswer(const Json&) { return true; }

bool hasFeatures(const Json& body) {
  return body.is_object() && body.contains("features") && body["features"].is_array();
}

std::optional<double> numberIn(const std::string& text, double low, double high) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

// Query text goes into an address as it is, except bytes that cannot stand in one.
std::string querySafe(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7f || c == '#') {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

core::Settings directSettings(core::Settings settings) {
  settings.service_base.clear();
  return settings;
}

}  // namespace

bool isErddapDatasetPath(std::string_view path) {
  constexpr std::string_view kExtension = ".json";
  if (!path.ends_with(kExtension) || path.size() == kExtension.size()) return false;
  const std::string_view id = path.substr(0, path.size() - kExtension.size());
  for (const char c : id) {
    const bool allowed =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!allowed) return false;
  }
  return true;
}

DataRoutes::DataRoutes(core::Settings settings) : settings_(directSettings(std::move(settings))) {}

std::optional<Json> DataRoutes::fetch(const std::string& url, long timeout_ms,
                                      bool (*usable)(const Json&)) {
  const auto now = std::chrono::steady_clock::now();
  {
    std::lock_guard lock(mutex_);
    const auto it = cache_.find(url);
    if (it != cache_.end() && now - it->second.at < kCacheFor) return it->second.body;
  }
  Json body;
  try {
    body = conditions::makeJsonClient(timeout_ms)->getJson(url);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!usable(body)) return std::nullopt;
  std::lock_guard lock(mutex_);
  if (cache_.size() >= kMostCached) {
    std::erase_if(cache_, [&](const auto& entry) { return now - entry.second.at >= kCacheFor; });
    if (cache_.size() >= kMostCached) cache_.clear();
  }
  cache_[url] = {now, body};
  return body;
}

Reply DataRoutes::noaa(std::string_view raw_query) {
  if (raw_query.empty()) return errorReply(400, "a CO-OPS query is required");
  const std::string url =
      settings_.noaa_base + std::string(conditions::kNoaaDataPath) + "?" + querySafe(raw_query);
  const auto body = fetch(url, kTimeoutMs, anyAnswer);
  return body ? jsonReply(200, *body) : unavailable();
}

Reply DataRoutes::erddap(const std::string& path, const std::string& q) {
  if (!isErddapDatasetPath(path)) return errorReply(400, "path must be a dataset id with .json");
  std::string url = settings_.erddap_griddap_base + "/" + path;
  if (!q.empty()) url += "?" + querySafe(q);
  const auto body = fetch(url, kSlowTimeoutMs, anyAnswer);
  return body ? jsonReply(200, *body) : unavailable();
}

Reply DataRoutes::redTide(const std::string& county, std::optional<std::string> lat,
                          std::optional<std::string> lon) {
  if (county.empty() || county.size() > kLongestCounty) {
    return errorReply(400, "county is required");
  }
  std::optional<double> lat_deg;
  std::optional<double> lon_deg;
  if (lat || lon) {
    lat_deg = lat ? numberIn(*lat, -90, 90) : std::nullopt;
    lon_deg = lon ? numberIn(*lon, -180, 180) : std::nullopt;
    if (!lat_deg || !lon_deg)
      return errorReply(400, "lat and lon must be given together as degrees");
  }
  // An answer without features is the layer's error document, not an all-clear.
  const auto body =
      fetch(conditions::redTideUrl(settings_, county, lat_deg, lon_deg), kTimeoutMs, hasFeatures);
  return body ? jsonReply(200, *body) : unavailable();
}

Reply DataRoutes::nexrad(const std::string& lat, const std::string& lon) {
  const auto lat_deg = numberIn(lat, -90, 90);
  const auto lon_deg = numberIn(lon, -180, 180);
  if (!lat_deg || !lon_deg) return errorReply(400, "lat and lon must be degrees");
  const auto table =
      fetch(conditions::stormCellsUrl(settings_, *lat_deg, *lon_deg), kTimeoutMs, hasFeatures);
  if (!table) return unavailable();
  // The national table is large; the caller only weighs cells within reach of its position.
  Json answer = *table;
  Json near = Json::array();
  for (const Json& feature : (*table)["features"]) {
    const auto cells = conditions::parseCells(Json{{"features", Json::array({feature})}});
    if (cells.empty()) continue;
    const double miles = core::greatCircleMiles(*lat_deg, *lon_deg, cells[0].lat, cells[0].lon);
    if (miles <= conditions::kStormReachMiles) near.push_back(feature);
  }
  answer["features"] = std::move(near);
  return jsonReply(200, answer);
}

}  // namespace tarrowind::server
