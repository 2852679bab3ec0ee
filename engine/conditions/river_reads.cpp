// Nearby river gauges and their flow against the monthly median.
#include "conditions/river_reads.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "conditions/reading_bounds.hpp"
#include "conditions/task_pool.hpp"
#include "conditions/usgs_water.hpp"
#include "core/geo.hpp"
#include "model/local_clock.hpp"

namespace tarrowind::conditions {
namespace {

constexpr core::Instant kFreshForMs = 24 * core::kMsPerHour;

int localMonthIndex(core::Instant now, double lon) {
  const core::Instant local = now + model::zoneOffsetHours(lon, now) * core::kMsPerHour;
  return core::utcCivil(local).date.month - 1;
}

std::optional<Discharge> quietDischarge(const SourceAccess& access, const std::string& id) {
  try {
    return fetchDischarge(access, id);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

double riverMouthMiles(const catalogue::RiverGauge& gauge, double lat, double lon) {
  const double mean_lat = core::degreesToRadians((lat + gauge.mouth_lat) / 2);
  const double dlat = gauge.mouth_lat - lat;
  const double dlon = (gauge.mouth_lon - lon) * std::cos(mean_lat);
  return core::kMilesPerDegree * std::hypot(dlat, dlon);
}

std::vector<NearRiver> riversNear(std::span<const catalogue::RiverGauge> gauges, double lat,
                                  double lon) {
  std::vector<NearRiver> near;
  for (const auto& gauge : gauges) {
    const double miles = riverMouthMiles(gauge, lat, lon);
    if (miles <= kRiverReachMiles) near.push_back({&gauge, miles});
  }
  std::stable_sort(near.begin(), near.end(),
                   [](const auto& a, const auto& b) { return a.distance_mi < b.distance_mi; });
  if (near.size() > kRiversPerRead) near.resize(kRiversPerRead);
  return near;
}

std::vector<RiverRead> riverReads(const SourceAccess& access,
                                  std::span<const catalogue::RiverGauge> gauges, double lat,
                                  double lon, core::Instant now) {
  const std::vector<NearRiver> near = riversNear(gauges, lat, lon);
  std::vector<Task<std::optional<Discharge>>> pending;
  for (const NearRiver& river : near) {
    pending.push_back(
        runTask([&access, &river] { return quietDischarge(access, river.gauge->id); }));
  }
  const int month = localMonthIndex(now, lon);
  std::vector<RiverRead> reads;
  for (std::size_t i = 0; i < near.size(); ++i) {
    const std::optional<Discharge> discharge = pending[i].get();
    if (!discharge || discharge->at < now - kFreshForMs || !notAfter(discharge->at, now)) continue;
    const catalogue::RiverGauge& gauge = *near[i].gauge;
    reads.push_back({gauge.river, discharge->name, near[i].distance_mi, discharge->at,
                     model::flowRead(discharge->cfs, gauge.median_cfs[month], month)});
  }
  return reads;
}

std::vector<RiverRead> riverReads(const SourceAccess& access, double lat, double lon,
                                  core::Instant now) {
  return riverReads(access, catalogue::allRiverGauges(), lat, lon, now);
}

void to_json(core::Json& out, const RiverRead& read) {
  out = {{"river", read.river},
         {"name", read.name},
         {"distance_mi", read.distance_mi},
         {"at", core::isoText(read.at)},
         {"read", read.read}};
}

}  // namespace tarrowind::conditions
