// High/low predictions from CO-OPS and the spot stations' ranges built on them.
#include "conditions/noaa_tides.hpp"

#include <set>

#include "catalogue/spots.hpp"
#include "conditions/noaa_query.hpp"
#include "conditions/reading_bounds.hpp"
#include "conditions/task_pool.hpp"
#include "model/tide_curve.hpp"

namespace tarrowind::conditions {
namespace {

namespace schema = core::schema;

const schema::Rule& tideExtremesRule() {
  static const schema::Rule rule = schema::objectOf({
      {"station_id", {}},
      {"extrema", schema::arrayOf(schema::objectOf({
                      {"time", {}},
                      {"height_ft", {.kind = schema::Kind::Number}},
                      {"type", schema::oneOf({"H", "L"})},
                  }))},
  });
  return rule;
}

}  // namespace

TideExtremes parseTideExtremes(const core::Json& answer, std::string_view station_id) {
  core::Json extrema = core::Json::array();
  std::vector<std::string> time_paths;
  const core::Json& rows = noaaMember(answer, "predictions");
  if (rows.is_array()) {
    for (const core::Json& row : rows) {
      const auto height = within(noaaNumber(noaaMember(row, "v")), kTideHeightFt);
      time_paths.push_back("/extrema/" + std::to_string(extrema.size()) + "/time");
      extrema.push_back({{"time", noaaTimeField(noaaMember(row, "t"))},
                         {"height_ft", height ? core::Json(*height) : core::Json()},
                         {"type", noaaMember(row, "type")}});
    }
  }
  const core::Json record = {{"station_id", station_id}, {"extrema", extrema}};
  const std::string what = "NOAA tide predictions for station " + std::string(station_id);
  if (extrema.empty()) {
    throw schema::SchemaError(what, {{"extrema", "must hold at least one item"}});
  }
  requireNoaaRecord(record, tideExtremesRule(), time_paths, what);

  TideExtremes result{std::string(station_id), {}};
  for (const core::Json& e : extrema) {
    result.extrema.push_back({*core::parseIso(e["time"].get<std::string>()),
                              e["height_ft"].get<double>(), e["type"].get<std::string>()});
  }
  return result;
}

TideExtremes fetchTideExtremes(const SourceAccess& access, std::string_view station_id,
                               const core::CivilDate& begin, const core::CivilDate& end) {
  const std::string url = noaaDataUrl(access.settings, {
                                                           {"product", "predictions"},
                                                           {"application", "pelora"},
                                                           {"datum", "MLLW"},
                                                           {"station", std::string(station_id)},
                                                           {"time_zone", "gmt"},
                                                           {"units", "english"},
                                                           {"interval", "hilo"},
                                                           {"format", "json"},
                                                           {"begin_date", noaaDateText(begin)},
                                                           {"end_date", noaaDateText(end)},
                                                       });
  return parseTideExtremes(access.client.getJson(url), station_id);
}

std::map<std::string, double> spotStationRanges(const SourceAccess& access, core::Instant now) {
  std::set<std::string> stations;
  for (const catalogue::SpotRecord& spot : catalogue::allSpots()) {
    stations.insert(spot.tide_station_id);
  }
  const core::CivilDate today = core::utcCivil(now).date;
  std::map<std::string, Task<TideExtremes>> requests;
  for (const std::string& station : stations) {
    requests.emplace(station, runTask([&access, station, today] {
                       return fetchTideExtremes(access, station, today, today);
                     }));
  }
  std::map<std::string, double> ranges;
  for (auto& [station, request] : requests) {
    try {
      ranges.emplace(station, model::tideRange(request.get().extrema));
    } catch (const std::exception&) {
      // A station without an answer simply has no range today.
    }
  }
  return ranges;
}

void to_json(core::Json& out, const TideExtremes& extremes) {
  out = {{"station_id", extremes.station_id}, {"extrema", extremes.extrema}};
}

}  // namespace tarrowind::conditions
