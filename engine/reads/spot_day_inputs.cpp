// A spot's day inputs; see spot_day_inputs.hpp.
#include "reads/spot_day_inputs.hpp"

#include "catalogue/tide_tables.hpp"
#include "catalogue/towns.hpp"
#include "model/local_clock.hpp"
#include "model/solunar.hpp"
#include "model/sun.hpp"

namespace tarrowind::reads {

void setSpotDay(intel::SpotWindowsInput& input, double lat, double lon,
                const std::optional<std::string>& tide_station, core::Instant at) {
  input.zone = catalogue::zoneAt(lat, lon);
  const core::CivilDate date = model::localDate(at, input.zone);
  input.from = model::localDayStart(date, input.zone);
  input.to = model::localDayStart(core::addDays(date, 1), input.zone);
  const catalogue::Place place{.lat = lat, .lon = lon, .station_id = tide_station};
  if (auto extremes = catalogue::windowExtremes(place, input.from, 12, 36)) {
    input.tideExtrema = std::move(*extremes);
  }
  const core::Instant noon = input.from + 12 * core::kMsPerHour;
  const int offset = model::zoneOffsetHours(input.zone, noon);
  input.solunar = model::solunarDay({noon, offset, lat, lon});
  input.sun = model::lightTimes(noon, lat, lon, offset);
}

}  // namespace tarrowind::reads
