// Finite but impossible numbers in live answers (an overflowed 1.7e308, a sentinel, a wrong unit)
// count as missing: each reader then does what it does for a missing value, so one bad number
// costs its own field and nothing else.
#include <gtest/gtest.h>

#include <stdexcept>

#include "conditions/marine.hpp"
#include "conditions/noaa_currents.hpp"
#include "conditions/noaa_gauges.hpp"
#include "conditions/noaa_tides.hpp"
#include "conditions/open_meteo.hpp"
#include "conditions/satellite_sst.hpp"
#include "conditions/usgs_water.hpp"

namespace tarrowind::conditions {
namespace {

using core::Json;

const core::Instant kNow = *core::parseIso("2026-06-27T12:00:00Z");

TEST(ImplausibleValues, OpenMeteoForecastFallsBackFieldByField) {
  const WeatherNow weather = parseWeatherNow(Json::parse(R"({"current":{"time":"2026-06-27T12:00",
      "temperature_2m":88.5,"wind_speed_10m":1.7e308,"wind_direction_10m":400,"cloud_cover":-5,
      "pressure_msl":5000}})"),
                                             kNow);
  EXPECT_EQ(weather.air_temp_f, 88.5);
  EXPECT_EQ(weather.wind_mph, 0);
  EXPECT_EQ(weather.wind_dir_deg, 0);
  EXPECT_EQ(weather.cloud_cover_pct, 0);
  EXPECT_EQ(weather.pressure_mb, kStandardPressureMb);
  EXPECT_THROW(parseWeatherNow(Json::parse(R"({"current":{"temperature_2m":1e300}})"), kNow),
               std::runtime_error);

  const PressureHistory history = parsePressureHistory(Json::parse(
      R"({"hourly":{"time":["2026-06-27T06:00","2026-06-27T07:00"],"pressure_msl":[1e308,1016.8]}})"));
  ASSERT_EQ(history.readings.size(), 1u);
  EXPECT_EQ(history.readings[0].pressure_mb, 1016.8);

  const Forecast forecast = parseForecast(Json::parse(R"({"hourly":{"time":[1782561600],
      "temperature_2m":[1e308],"wind_gusts_10m":[9000],"pressure_msl":[-1]},
      "daily":{"time":[1782532800],"precipitation_sum":[1e308],"temperature_2m_max":[91]}})"));
  ASSERT_EQ(forecast.hourly.size(), 1u);
  EXPECT_EQ(forecast.hourly[0].temp_f, 0);
  EXPECT_EQ(forecast.hourly[0].gust_mph, 0);
  EXPECT_EQ(forecast.hourly[0].pressure_mb, kStandardPressureMb);
  ASSERT_EQ(forecast.daily.size(), 1u);
  EXPECT_EQ(forecast.daily[0].precip_in, 0);
  EXPECT_EQ(forecast.daily[0].temp_max_f, 91);

  EXPECT_TRUE(
      parseAirTempHistory(
          Json::parse(R"({"hourly":{"time":["2026-06-27T11:00"],"temperature_2m":[500]}})"), kNow)
          .empty());
}

TEST(ImplausibleValues, MarineReadingsLeaveOutTheBadValue) {
  EXPECT_FALSE(parseMarineSst(Json::parse(R"({"current":{"sea_surface_temperature":1e308}})")));
  EXPECT_FALSE(parseSeaState(Json::parse(R"({"current":{"wave_height":1e308}})")));
  const auto sea = parseSeaState(
      Json::parse(R"({"current":{"wave_height":0.5,"swell_wave_height":300,"wave_period":1e9}})"));
  ASSERT_TRUE(sea);
  EXPECT_EQ(sea->swell_height_ft, 0);
  EXPECT_EQ(sea->wave_period_s, 0);

  const Json sst = Json::parse(R"({"hourly":{"time":["2026-06-27T06:00","2026-06-27T12:00"],
      "sea_surface_temperature":[80.5,1e308]}})");
  EXPECT_FALSE(parseSstAt(sst, kNow));  // the 12:00 value is gone; 06:00 is too far
  EXPECT_FALSE(parseWaterTrend(sst, kNow));

  const auto maxima = parseWaveMaxima(Json::parse(
      R"({"daily":{"time":["2026-06-27","2026-06-28"],"wave_height_max":[1e308,0.4]}})"));
  ASSERT_EQ(maxima.size(), 1u);
  EXPECT_EQ(maxima[0].date, "2026-06-28");
}

// Single readings fail as a whole (their source counts as failed); in a list only the row goes.
TEST(ImplausibleValues, WaterSourcesRefuseTheReading) {
  const auto usgs = [](const char* value) {
    return Json{
        {"value",
         {{"timeSeries",
           {{{"values",
              {{{"value",
                 {{{"value", value}, {"dateTime", "2026-06-27T08:00:00.000-04:00"}}}}}}}}}}}}};
  };
  EXPECT_THROW(parseDischarge(usgs("1.7e308"), "02298830"), std::runtime_error);
  EXPECT_THROW(parseSalinity(usgs("1e9"), "02299950"), std::runtime_error);
  EXPECT_EQ(parseDischarge(usgs("450"), "02298830").cfs, 450);

  const auto grid = [](double celsius, double lat) {
    return Json{{"table",
                 {{"columnNames", {"time", "latitude", "longitude", "analysed_sst"}},
                  {"rows", {{"2026-06-26T12:00:00Z", lat, -82.625, celsius}}}}}};
  };
  EXPECT_THROW(parseSatelliteSst(grid(1e308, 27.275), 27.3, -82.6), std::runtime_error);
  EXPECT_EQ(parseSatelliteSst(grid(30.2, 1e308), 27.3, -82.6).lat, 27.3);  // the asked point

  const auto rows = [](const char* value) {
    return Json{{"data", {{{"t", "2026-06-27 12:00"}, {"v", value}}}}};
  };
  EXPECT_THROW(parseLatestWaterTemp(rows("1.7e308"), "8726384"), std::runtime_error);
  EXPECT_THROW(parseGaugeTemp(rows("-300"), "8726384"), std::runtime_error);
  EXPECT_THROW(parseWaterLevelObservation(rows("1e308"), "8726384"), std::runtime_error);
  EXPECT_THROW(
      parseTideExtremes(
          Json{{"predictions", {{{"t", "2026-06-27 12:00"}, {"v", "1e308"}, {"type", "H"}}}}},
          "8726384"),
      std::runtime_error);

  const Json heights = {
      {"predictions",
       {{{"t", "2026-06-27 12:00"}, {"v", "1e308"}}, {{"t", "2026-06-27 12:06"}, {"v", "1.9"}}}}};
  ASSERT_EQ(parsePredictedHeights(heights).size(), 1u);
  const Json currents = {
      {"current_predictions",
       {{"cp",
         {{{"Time", "2026-06-27 12:00"}, {"Velocity_Major", 1e308}, {"Type", "flood"}},
          {{"Time", "2026-06-27 15:00"}, {"Velocity_Major", "-1.4"}, {"Type", "ebb"}}}}}}};
  const CurrentEvents events = parseCurrentEvents(currents);
  ASSERT_EQ(events.events.size(), 1u);
  EXPECT_EQ(events.events[0].velocity_kt, -1.4);
}

}  // namespace
}  // namespace tarrowind::conditions
