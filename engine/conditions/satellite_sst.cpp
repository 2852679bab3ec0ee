// ERDDAP griddap requests for the blended SST analysis and the reading of their table.
#include "conditions/satellite_sst.hpp"

#include <array>
#include <exception>
#include <stdexcept>

#include "conditions/answer_values.hpp"
#include "conditions/query_text.hpp"
#include "conditions/reading_bounds.hpp"
#include "model/tide_curve.hpp"

namespace tarrowind::conditions {
namespace {

using core::Json;

constexpr double kGulfSideWestOf = -81.2;

// The index of `name` in the column list; nothing when absent.
std::optional<std::size_t> columnIndex(const Json* names, std::string_view name) {
  for (std::size_t i = 0; names != nullptr && i < names->size(); ++i) {
    const Json& column = (*names)[i];
    if (column.is_string() && column.get_ref<const std::string&>() == name) return i;
  }
  return std::nullopt;
}

}  // namespace

std::string satelliteSstUrl(const core::Settings& settings, double lat, double lon) {
  const std::string constraint =
      "analysed_sst[(last)][(" + fixedDecimals(lat, 2) + ")][(" + fixedDecimals(lon, 2) + ")]";
  return settings.erddap_griddap_base + "/" + std::string(kBlendedSstDataset) + ".json?" +
         encodeComponent(constraint);
}

SatelliteSst parseSatelliteSst(const Json& answer, double lat, double lon) {
  const Json* table = memberOf(answer, "table");
  const Json* names = table != nullptr ? listMember(*table, "columnNames") : nullptr;
  const Json* rows = table != nullptr ? listMember(*table, "rows") : nullptr;
  const auto time_col = columnIndex(names, "time");
  const auto sst_col = columnIndex(names, "analysed_sst");
  const Json* row = rows != nullptr && !rows->empty() ? &rows->front() : nullptr;
  const auto time = row != nullptr && time_col ? textAt(row, *time_col) : std::nullopt;
  if (!time || !sst_col) throw std::runtime_error("CoastWatch SST: empty grid response");

  const auto celsius = numberAt(row, *sst_col);
  const auto fahrenheit = celsius ? within(9 * *celsius / 5 + 32, kWaterTempF) : std::nullopt;
  if (!fahrenheit) throw std::runtime_error("CoastWatch SST: no value (land or cloud-masked cell)");

  const auto lat_col = columnIndex(names, "latitude");
  const auto lon_col = columnIndex(names, "longitude");
  SatelliteSst sst;
  sst.at = *time;
  sst.lat = lat_col ? within(numberAt(row, *lat_col), kLatitude).value_or(lat) : lat;
  sst.lon = lon_col ? within(numberAt(row, *lon_col), kLongitude).value_or(lon) : lon;
  sst.temp_f = model::roundTo(*fahrenheit, 1);
  return sst;
}

SatelliteSst fetchSatelliteSst(const SourceAccess& access, double lat, double lon) {
  return parseSatelliteSst(access.client.getJson(satelliteSstUrl(access.settings, lat, lon)), lat,
                           lon);
}

std::optional<SatelliteSst> satelliteSstNear(const SourceAccess& access, double lat, double lon) {
  // The shifts step out to sea first: coastal points often fall on land or masked cells.
  constexpr std::array<double, 4> kGulfShifts = {0, -0.05, -0.1, 0.05};
  constexpr std::array<double, 4> kAtlanticShifts = {0, 0.05, 0.1, -0.05};
  const auto& shifts = lon < kGulfSideWestOf ? kGulfShifts : kAtlanticShifts;
  for (const double shift : shifts) {
    try {
      return fetchSatelliteSst(access, lat, lon + shift);
    } catch (const std::exception&) {
      // try the next cell
    }
  }
  return std::nullopt;
}

void to_json(Json& out, const SatelliteSst& sst) {
  out = {{"at", sst.at},
         {"lat", sst.lat},
         {"lon", sst.lon},
         {"temp_f", sst.temp_f},
         {"cell_km", sst.cell_km}};
}

}  // namespace tarrowind::conditions
