#include "conditions/open_meteo.hpp"

#include <gtest/gtest.h>

#include "conditions/canned_client.hpp"
#include "conditions/query_text.hpp"
#include "core/schema.hpp"

namespace tarrowind::conditions {
namespace {

using core::Json;
using testing::CannedClient;
using testing::testSettings;

constexpr double kLat = 27.34;
constexpr double kLon = -82.53;
const Instant kNow = *core::parseIso("2026-06-27T12:30:00Z");

TEST(QueryText, NumbersAndEncoding) {
  EXPECT_EQ(plainNumber(27.34), "27.34");
  EXPECT_EQ(plainNumber(-82.5), "-82.5");
  EXPECT_EQ(plainNumber(3), "3");
  EXPECT_EQ(plainNumber(-0.0), "0");
  EXPECT_EQ(fixedDecimals(27.3, 2), "27.30");
  EXPECT_EQ(encodeComponent("County='St. Lucie'&x=1/2,3"),
            "County%3D'St.%20Lucie'%26x%3D1%2F2%2C3");
}

TEST(OpenMeteoUrls, ParametersInOrder) {
  const core::Settings s = testSettings();
  struct Case {
    std::string url;
    const char* expected;
  };
  const Case cases[] = {
      {weatherNowUrl(s, kLat, kLon),
       "https://forecast.test/v1/forecast?latitude=27.34&longitude=-82.53&current=temperature_2m%2C"
       "wind_speed_10m%2Cwind_direction_10m%2Ccloud_cover%2Cpressure_msl&temperature_unit="
       "fahrenheit"
       "&wind_speed_unit=mph&timeformat=iso8601&timezone=GMT"},
      {pressureHistoryUrl(s, kLat, kLon),
       "https://forecast.test/v1/forecast?latitude=27.34&longitude=-82.53&hourly=pressure_msl"
       "&past_days=1&forecast_days=1&timeformat=iso8601&timezone=GMT"},
      {pressureSeriesUrl(s, kLat, kLon),
       "https://forecast.test/v1/forecast?latitude=27.34&longitude=-82.53&hourly=pressure_msl"
       "&past_days=3&forecast_days=2&timeformat=iso8601&timezone=GMT"},
      {airTempHistoryUrl(s, kLat, kLon),
       "https://forecast.test/v1/forecast?latitude=27.34&longitude=-82.53&hourly=temperature_2m"
       "&temperature_unit=fahrenheit&timezone=GMT&past_days=3&forecast_days=1"},
      {forecastUrl(s, kLat, kLon, std::nullopt, std::nullopt),
       "https://forecast.test/v1/forecast?latitude=27.34&longitude=-82.53&hourly=temperature_2m%2C"
       "wind_speed_10m%2Cwind_gusts_10m%2Cwind_direction_10m%2Cprecipitation_probability%2C"
       "cloud_cover%2Cpressure_msl&daily=temperature_2m_max%2Ctemperature_2m_min%2C"
       "wind_speed_10m_max%2Cwind_gusts_10m_max%2Cwind_direction_10m_dominant%2C"
       "precipitation_probability_max%2Cprecipitation_sum%2Cweather_code&temperature_unit="
       "fahrenheit&wind_speed_unit=mph&precipitation_unit=inch&timeformat=unixtime&timezone=GMT"
       "&forecast_days=7"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.url, c.expected);
}

TEST(OpenMeteoUrls, ForecastDaysClampAndZone) {
  const core::Settings s = testSettings();
  struct Case {
    std::optional<int> days;
    std::optional<std::string> zone;
    const char* tail;
  };
  const Case cases[] = {
      {0, std::nullopt, "&timezone=GMT&forecast_days=1"},
      {3, "America/New_York", "&timezone=America%2FNew_York&forecast_days=3"},
      {40, "America/Chicago", "&timezone=America%2FChicago&forecast_days=16"},
  };
  for (const auto& c : cases) {
    const std::string url = forecastUrl(s, kLat, kLon, c.days, c.zone);
    EXPECT_TRUE(url.ends_with(c.tail)) << url;
  }
}

TEST(WeatherNow, ReadsCurrentConditionsWithDefaults) {
  const WeatherNow full =
      parseWeatherNow(Json::parse(R"({"current":{"time":"2026-06-27T12:00","temperature_2m":88.5,
        "wind_speed_10m":9.2,"wind_direction_10m":135,"cloud_cover":30,"pressure_msl":1014.2}})"),
                      kNow);
  EXPECT_EQ(full.air_temp_f, 88.5);
  EXPECT_EQ(full.wind_mph, 9.2);
  EXPECT_EQ(full.wind_dir_deg, 135);
  EXPECT_EQ(full.cloud_cover_pct, 30);
  EXPECT_EQ(full.pressure_mb, 1014.2);
  EXPECT_EQ(full.observed_at, "2026-06-27T12:00:00Z");

  // Missing (or non-numeric) wind and cloud read 0, pressure 1013; no time means the present.
  const WeatherNow sparse = parseWeatherNow(
      Json::parse(R"({"current":{"temperature_2m":70,"wind_speed_10m":"calm"}})"), kNow);
  EXPECT_EQ(sparse.wind_mph, 0);
  EXPECT_EQ(sparse.wind_dir_deg, 0);
  EXPECT_EQ(sparse.cloud_cover_pct, 0);
  EXPECT_EQ(sparse.pressure_mb, 1013);
  EXPECT_EQ(sparse.observed_at, "2026-06-27T12:30:00.000Z");
}

TEST(WeatherNow, FailsWithoutAirTemperatureOrWithABadTime) {
  for (const char* text :
       {R"({})", R"([1,2])", R"({"current":{}})", R"({"current":{"temperature_2m":null}})",
        R"({"current":{"temperature_2m":"88"}})"}) {
    try {
      parseWeatherNow(Json::parse(text), kNow);
      ADD_FAILURE() << text;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Open-Meteo: missing current conditions") << text;
    }
  }
  EXPECT_THROW(
      parseWeatherNow(Json::parse(R"({"current":{"temperature_2m":70,"time":"yesterday"}})"), kNow),
      core::schema::SchemaError);
  // A value out of its range is missing: it costs that value, not the record.
  for (const char* text : {R"({"current":{"temperature_2m":70,"cloud_cover":140}})",
                           R"({"current":{"temperature_2m":70,"wind_speed_10m":-3}})",
                           R"({"current":{"temperature_2m":70,"wind_direction_10m":400}})"}) {
    const WeatherNow weather = parseWeatherNow(Json::parse(text), kNow);
    EXPECT_EQ(weather.cloud_cover_pct + weather.wind_mph + weather.wind_dir_deg, 0) << text;
  }
}

TEST(PressureHistory, PairsTimesAndDropsNonNumbers) {
  const PressureHistory history = parsePressureHistory(Json::parse(
      R"({"hourly":{"time":["2026-06-27T06:00","2026-06-27T07:00","2026-06-27T08:00",
        "2026-06-27T09:00"],"pressure_msl":[1017.5,null,"x",1014.6]}})"));
  ASSERT_EQ(history.readings.size(), 2u);
  EXPECT_EQ(history.readings[0].ts, "2026-06-27T06:00:00Z");
  EXPECT_EQ(history.readings[0].pressure_mb, 1017.5);
  EXPECT_EQ(history.readings[1].ts, "2026-06-27T09:00:00Z");

  // A truncated pressure list pairs only what it has; no hourly block is an empty history.
  EXPECT_EQ(parsePressureHistory(Json::parse(
                                     R"({"hourly":{"time":["2026-06-27T06:00","2026-06-27T07:00"],
                    "pressure_msl":[1010]}})"))
                .readings.size(),
            1u);
  EXPECT_TRUE(parsePressureHistory(Json::parse("{}")).readings.empty());
  // A reading whose time cannot be written as an instant fails the record.
  EXPECT_THROW(
      parsePressureHistory(Json::parse(R"({"hourly":{"time":[7],"pressure_msl":[1010]}})")),
      core::schema::SchemaError);
}

TEST(PressureHistory, HistoryFailsButSeriesFallsBackToEmpty) {
  CannedClient client;
  const core::Settings s = testSettings();
  const SourceAccess access{client, s};
  EXPECT_THROW(fetchPressureHistory(access, kLat, kLon), std::runtime_error);
  EXPECT_TRUE(fetchPressureSeries(access, kLat, kLon).empty());

  client.answer(pressureSeriesUrl(s, kLat, kLon),
                Json::parse(R"({"hourly":{"time":["2026-06-27T06:00"],"pressure_msl":[1012]}})"));
  EXPECT_EQ(fetchPressureSeries(access, kLat, kLon).size(), 1u);
}

TEST(Forecast, HoursWithMissingValues) {
  const Forecast forecast = parseForecast(Json::parse(R"({
    "hourly":{"time":[1782561600,1782565200,"late",1e300],
      "temperature_2m":[85,86],"wind_speed_10m":[10,null],"wind_gusts_10m":[15],
      "wind_direction_10m":[200,210],"precipitation_probability":[20,30],
      "cloud_cover":[40,50],"pressure_msl":[1012,null]}})"));
  // Hours without a usable time are left out rather than placed in 1970.
  ASSERT_EQ(forecast.hourly.size(), 2u);
  const ForecastHour& first = forecast.hourly[0];
  EXPECT_EQ(core::isoText(first.time), "2026-06-27T12:00:00.000Z");
  EXPECT_EQ(first.temp_f, 85);
  EXPECT_EQ(first.gust_mph, 15);
  EXPECT_EQ(first.pressure_mb, 1012);
  const ForecastHour& second = forecast.hourly[1];
  EXPECT_EQ(second.wind_mph, 0);
  EXPECT_EQ(second.gust_mph, 0);
  EXPECT_EQ(second.pressure_mb, 1013);
  EXPECT_TRUE(forecast.daily.empty());
}

TEST(Forecast, DailyRowsNameTheLocalDay) {
  // Local midnights in New York: a summer day, then the two days around the March change to
  // daylight time, with the winter offset the answer gives for the first of them.
  const Forecast summer = parseForecast(Json::parse(R"({"utc_offset_seconds":-14400,
    "daily":{"time":[1782532800],"temperature_2m_min":[76],"temperature_2m_max":[91],
      "precipitation_sum":[0.12],"weather_code":[95]}})"));
  ASSERT_EQ(summer.daily.size(), 1u);
  EXPECT_EQ(summer.daily[0].date, "2026-06-27");
  EXPECT_EQ(summer.daily[0].temp_min_f, 76);
  EXPECT_EQ(summer.daily[0].precip_in, 0.12);
  EXPECT_EQ(summer.daily[0].weather_code, 95);
  EXPECT_EQ(summer.daily[0].wind_max_mph, 0);

  const Forecast spring = parseForecast(Json::parse(R"({"utc_offset_seconds":-18000,
    "daily":{"time":[1772946000,1773028800]}})"));
  ASSERT_EQ(spring.daily.size(), 2u);
  EXPECT_EQ(spring.daily[0].date, "2026-03-08");
  EXPECT_EQ(spring.daily[1].date, "2026-03-09");
}

TEST(AirTempHistory, KeepsHoursAtOrBeforeNowInOrder) {
  const auto readings =
      parseAirTempHistory(Json::parse(R"({"hourly":{"time":["2026-06-27T12:00","2026-06-27T11:00",
        "2026-06-27T13:00","bad","2026-06-27T10:00"],"temperature_2m":[88,87,89,80,null]}})"),
                          *core::parseIso("2026-06-27T12:00:00Z"));
  ASSERT_EQ(readings.size(), 2u);
  EXPECT_EQ(core::isoText(readings[0].time), "2026-06-27T11:00:00.000Z");
  EXPECT_EQ(readings[1].temp_f, 88);

  CannedClient client;
  const core::Settings s = testSettings();
  EXPECT_TRUE(fetchAirTempHistory({client, s}, kLat, kLon, kNow).empty());
}

}  // namespace
}  // namespace tarrowind::conditions
