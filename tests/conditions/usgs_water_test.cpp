#include "conditions/usgs_water.hpp"

#include <gtest/gtest.h>

#include "conditions/canned_client.hpp"
#include "core/schema.hpp"

namespace tarrowind::conditions {
namespace {

using core::Json;
using testing::CannedClient;
using testing::testSettings;

// An instantaneous-values answer with one series of (value, dateTime) entries.
Json ivAnswer(const Json& values, const char* site_name = "SYNTHETIC CREEK NEAR NOWHERE, FL") {
  return {{"value",
           {{"timeSeries",
             {{{"sourceInfo", {{"siteName", site_name}}}, {"values", {{{"value", values}}}}}}}}}};
}

TEST(UsgsUrls, SalinityAndDischarge) {
  const core::Settings s = testSettings();
  EXPECT_EQ(salinityUrl(s, "02299950"),
            "https://usgs.test/nwis/iv?format=json&sites=02299950&parameterCd=00480"
            "&siteStatus=active");
  EXPECT_EQ(dischargeUrl(s, "02299950"),
            "https://usgs.test/nwis/iv/?format=json&sites=02299950&parameterCd=00060"
            "&siteStatus=active");
}

TEST(Salinity, ReadsTheLastValue) {
  const SalinityReading reading = parseSalinity(
      ivAnswer(Json::parse(R"([{"value":"17.9","dateTime":"2026-06-27T11:45:00.000-04:00"},
                                {"value":"18.2","dateTime":"2026-06-27T12:00:00.000-04:00"}])")),
      "00000001");
  EXPECT_EQ(reading.site_id, "00000001");
  EXPECT_EQ(reading.salinity_ppt, 18.2);
  EXPECT_EQ(reading.observed_at, "2026-06-27T12:00:00.000-04:00");
}

TEST(Salinity, MissingOrMalformedValuesFail) {
  const char* no_data[] = {
      R"({})",
      R"({"value":{"timeSeries":[]}})",
      R"({"value":{"timeSeries":[{"values":[]}]}})",
      R"({"value":{"timeSeries":[{"values":[{"value":[]}]}]}})",
      R"({"value":{"timeSeries":[{"values":[{"value":[{"value":"","dateTime":"2026-06-27T12:00:00Z"}]}]}]}})",
      R"({"value":{"timeSeries":[{"values":[{"value":[{"value":"12abc","dateTime":"2026-06-27T12:00:00Z"}]}]}]}})",
  };
  for (const char* text : no_data) {
    try {
      parseSalinity(Json::parse(text), "00000001");
      ADD_FAILURE() << text;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "USGS salinity: no data for site 00000001") << text;
    }
  }
  // USGS marks missing values with a large negative number; that is not a salinity either.
  EXPECT_THROW(
      parseSalinity(
          ivAnswer(Json::parse(R"([{"value":"-999999","dateTime":"2026-06-27T12:00:00Z"}])")),
          "00000001"),
      std::runtime_error);
  EXPECT_THROW(parseSalinity(ivAnswer(Json::parse(R"([{"value":"18.2"}])")), "00000001"),
               core::schema::SchemaError);
}

TEST(Discharge, ReadsNameTimeAndFlow) {
  const Discharge flow = parseDischarge(
      ivAnswer(Json::parse(R"([{"value":"180","dateTime":"2026-06-27T11:45:00.000-04:00"},
                                {"value":"184","dateTime":"2026-06-27T12:00:00.000-04:00"}])")),
      "00000002");
  EXPECT_EQ(flow.siteId, "00000002");
  EXPECT_EQ(flow.name, "SYNTHETIC CREEK NEAR NOWHERE, FL");
  EXPECT_EQ(core::isoText(flow.at), "2026-06-27T16:00:00.000Z");
  EXPECT_EQ(flow.cfs, 184);

  const Json nameless = Json::parse(R"({"value":{"timeSeries":[{"values":[{"value":[
      {"value":"0","dateTime":"2026-06-27T12:00:00Z"}]}]}]}})");
  EXPECT_EQ(parseDischarge(nameless, "00000002").name, "00000002");
  EXPECT_EQ(parseDischarge(nameless, "00000002").cfs, 0);
}

TEST(Discharge, NoUsableReadingFails) {
  const char* values[] = {
      R"([])",
      R"([{"value":"-5","dateTime":"2026-06-27T12:00:00Z"}])",
      R"([{"value":"NaN","dateTime":"2026-06-27T12:00:00Z"}])",
      R"([{"value":"1e999","dateTime":"2026-06-27T12:00:00Z"}])",
      R"([{"value":"180"}])",
      R"([{"value":"180","dateTime":"noon"}])",
      R"([{"value":{"n":180},"dateTime":"2026-06-27T12:00:00Z"}])",
  };
  for (const char* text : values) {
    try {
      parseDischarge(ivAnswer(Json::parse(text)), "00000002");
      ADD_FAILURE() << text;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "USGS discharge: no reading for site 00000002") << text;
    }
  }
}

TEST(UsgsFetches, PassOnTheClientFailure) {
  CannedClient client;
  const core::Settings s = testSettings();
  EXPECT_THROW(fetchSalinity({client, s}, "00000001"), std::runtime_error);
  EXPECT_THROW(fetchDischarge({client, s}, "00000001"), std::runtime_error);
}

}  // namespace
}  // namespace tarrowind::conditions
