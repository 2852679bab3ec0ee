// Wind hours, the water's 48-hour change and the sea state for the screens.
#include "reads/weather_reads.hpp"

#include <future>
#include <memory>
#include <thread>

#include "catalogue/towns.hpp"
#include "conditions/open_meteo.hpp"
#include "model/currents.hpp"
#include "model/local_clock.hpp"
#include "reads/read_support.hpp"

namespace tarrowind::reads {

std::vector<WindHour> windHours(const ReadContext& ctx, int days, std::chrono::milliseconds race) {
  // A detached thread with its own promise: a std::async future would wait for the loser in its
  // destructor and so lose the race's point.
  auto promise = std::make_shared<std::promise<std::vector<WindHour>>>();
  auto result = promise->get_future();
  std::thread([promise, &live = ctx.live, lat = ctx.centre.lat, lon = ctx.centre.lon, days] {
    try {
      const conditions::SourceAccess access{live, live.settings()};
      const auto forecast = conditions::fetchForecast(
          access, lat, lon, days, std::string(catalogue::zoneAt(lat, lon).name()));
      std::vector<WindHour> hours;
      hours.reserve(forecast.hourly.size());
      for (const auto& hour : forecast.hourly) {
        hours.push_back(
            {hour.time, hour.wind_mph, std::string(model::compassShort(hour.wind_dir_deg))});
      }
      promise->set_value(std::move(hours));
    } catch (...) {
      promise->set_exception(std::current_exception());
    }
  }).detach();
  if (result.wait_for(race) != std::future_status::ready) return {};
  try {
    return result.get();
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
