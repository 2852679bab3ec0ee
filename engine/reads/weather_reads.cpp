// Wind hours, the water's 48-hour change and the sea state for the screens.
#include "reads/weather_reads.hpp"

#include "catalogue/towns.hpp"
#include "conditions/open_meteo.hpp"
#include "model/currents.hpp"
#include "model/local_clock.hpp"
#include "reads/read_support.hpp"

namespace tarrowind::reads {

std::vector<WindHour> windHours(const ReadContext& ctx, int days) {
  try {
    const auto forecast = conditions::fetchForecast(
        sourceAccess(ctx), ctx.centre.lat, ctx.centre.lon, days,
        std::string(catalogue::zoneAt(ctx.centre.lat, ctx.centre.lon).name()));
    std::vector<WindHour> hours;
    hours.reserve(forecast.hourly.size());
    for (const auto& hour : forecast.hourly) {
      hours.push_back(
          {hour.time, hour.wind_mph, std::string(model::compassShort(hour.wind_dir_deg))});
    }
    return hours;
  } catch (const std::exception&) {
    return {};
  }
}

std::optional<double> waterTempChange48(const ReadContext& ctx) {
  try {
    const auto trend =
        conditions::fetchWaterTrend(sourceAccess(ctx), ctx.centre.lat, ctx.centre.lon, ctx.now);
    return trend ? trend->delta48F : std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<conditions::SeaState> seasNow(const ReadContext& ctx) {
  try {
    return conditions::fetchSeaState(sourceAccess(ctx), ctx.centre.lat, ctx.centre.lon);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void to_json(core::Json& out, const WindHour& hour) {
  out = {{"time", core::isoText(hour.time)}, {"mph", hour.mph}, {"dir", hour.dir}};
}

}  // namespace tarrowind::reads
