// The data routes: validate the query, build the public source's address with the engine's own
// builders, fetch through the engine's HTTP client, cache, answer.
#include "server/data_routes.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "conditions/http_client.hpp"
#include "conditions/noaa_query.hpp"
#include "conditions/red_tide.hpp"
#include "conditions/storm_cells.hpp"
#include "core/geo.hpp"
#include "core/json_limits.hpp"

namespace tarrowind::server {
namespace {

using core::Json;

// Under the live client's own time-outs (2.5 s, 9 s for the grid), so an answer still arrives
// while the caller waits for it.
constexpr long kTimeoutMs = 2000;
constexpr long kSlowTimeoutMs = 8000;
constexpr std::size_t kLongestCounty = 64;

// The CO-OPS query keys the engine sends; /api/noaa passes on no other.
constexpr std::string_view kNoaaKeys[] = {
    "application", "begin_date", "bin",   "date",    "datum",     "end_date", "format",
    "interval",    "product",    "range", "station", "time_zone", "units",    "vel_type"};

Reply unavailable() { return jsonReply(200, Json{{"_unavailable", true}}); }

Reply textReply(std::string text) { return {200, std::string(kJsonType), std::move(text), {}}; }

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

// The pairs of `raw_query` whose key the engine uses, in their order and spelling.
std::string knownNoaaPairs(std::string_view raw_query) {
  std::string out;
  while (!raw_query.empty()) {
    const auto amp = raw_query.find('&');
    const std::string_view pair = raw_query.substr(0, amp);
    raw_query = amp == std::string_view::npos ? std::string_view() : raw_query.substr(amp + 1);
    const std::string_view key = pair.substr(0, pair.find('='));
    if (std::find(std::begin(kNoaaKeys), std::end(kNoaaKeys), key) == std::end(kNoaaKeys)) {
      continue;
    }
    if (!out.empty()) out += '&';
    out += pair;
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

std::optional<std::string> DataRoutes::fetch(const std::string& url, long timeout_ms,
                                             bool (*usable)(const Json&)) {
  const auto now = std::chrono::steady_clock::now();
  {
    std::lock_guard lock(mutex_);
    const auto it = cache_.find(url);
    if (it != cache_.end() && now - it->second.at < kCacheFor) return it->second.text;
  }
  std::string text;
  try {
    const Json body = conditions::makeJsonClient(timeout_ms)->getJson(url);
    if (!usable(body)) return std::nullopt;
    text = body.dump(-1, ' ', false, Json::error_handler_t::replace);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  keep(url, text, now);
  return text;
}

void DataRoutes::keep(const std::string& url, const std::string& text,
                      std::chrono::steady_clock::time_point now) {
  if (text.size() > kMostCachedBytes / 4) return;  // one answer never crowds out the rest
  std::lock_guard lock(mutex_);
  if (const auto old = cache_.find(url); old != cache_.end()) {
    bytes_ -= old->second.text.size();
    cache_.erase(old);
  }
  // Oldest first: every entry lives equally long, so the order kept is the order of expiry.
  while (!order_.empty() &&
         (bytes_ + text.size() > kMostCachedBytes || now - order_.front().first >= kCacheFor)) {
    const auto entry = cache_.find(order_.front().second);
    if (entry != cache_.end() && entry->second.at == order_.front().first) {
      bytes_ -= entry->second.text.size();
      cache_.erase(entry);
    }
    order_.pop_front();
  }
  cache_[url] = {now, text};
  order_.emplace_back(now, url);
  bytes_ += text.size();
}

std::size_t DataRoutes::cachedBytes() {
  std::lock_guard lock(mutex_);
  return bytes_;
}

Reply DataRoutes::noaa(std::string_view raw_query) {
  const std::string query = knownNoaaPairs(raw_query);
  if (query.empty()) return errorReply(400, "a CO-OPS query is required");
  const std::string url =
      settings_.noaa_base + std::string(conditions::kNoaaDataPath) + "?" + querySafe(query);
  const auto body = fetch(url, kTimeoutMs, anyAnswer);
  return body ? textReply(*body) : unavailable();
}

Reply DataRoutes::erddap(const std::string& path, const std::string& q) {
  if (!isErddapDatasetPath(path)) return errorReply(400, "path must be a dataset id with .json");
  std::string url = settings_.erddap_griddap_base + "/" + path;
  if (!q.empty()) url += "?" + querySafe(q);
  const auto body = fetch(url, kSlowTimeoutMs, anyAnswer);
  return body ? textReply(*body) : unavailable();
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
  return body ? textReply(*body) : unavailable();
}

Reply DataRoutes::nexrad(const std::string& lat, const std::string& lon) {
  const auto lat_deg = numberIn(lat, -90, 90);
  const auto lon_deg = numberIn(lon, -180, 180);
  if (!lat_deg || !lon_deg) return errorReply(400, "lat and lon must be degrees");
  const auto text =
      fetch(conditions::stormCellsUrl(settings_, *lat_deg, *lon_deg), kTimeoutMs, hasFeatures);
  if (!text) return unavailable();
  // Kept as text, the table is read again here: bytes are what the cache bounds.
  auto table = core::parseJsonWithin(*text, core::JsonLimits{});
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
