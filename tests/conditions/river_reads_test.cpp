#include "conditions/river_reads.hpp"

#include <gtest/gtest.h>

#include "catalogue/river_gauges.hpp"
#include "conditions/canned_client.hpp"
#include "conditions/usgs_water.hpp"
#include "core/schema.hpp"

namespace tarrowind::conditions {
namespace {

using catalogue::RiverGauge;
using core::Instant;
using core::Json;
using testing::CannedClient;
using testing::testSettings;

const RiverGauge* gaugeNamed(std::string_view river) {
  for (const RiverGauge& gauge : catalogue::allRiverGauges()) {
    if (gauge.river == river) return &gauge;
  }
  return nullptr;
}

Json dischargeAnswer(const char* cfs, const char* date_time) {
  return {{"value",
           {{"timeSeries",
             {{{"sourceInfo", {{"siteName", "SYNTHETIC GAUGE"}}},
               {"values", {{{"value", {{{"value", cfs}, {"dateTime", date_time}}}}}}}}}}}}};
}

TEST(RiverGauges, BuiltInTableLoads) {
  const auto gauges = catalogue::allRiverGauges();
  ASSERT_EQ(gauges.size(), 8u);
  const RiverGauge* manatee = gaugeNamed("Manatee River");
  ASSERT_NE(manatee, nullptr);
  EXPECT_EQ(manatee->id, "02299950");
  EXPECT_EQ(manatee->median_cfs[6], 63);  // July
  EXPECT_EQ(gauges.front().name, "MYAKKA RIVER NEAR SR 72 NEAR SARASOTA, FL");
}

TEST(RiverGauges, BadDocumentsStopTheLoad) {
  const std::string good_record =
      R"({"id":"00000001","river":"Synthetic River","name":null,"mouth_lat":27,"mouth_lon":-82,
          "gauge_lat":null,"gauge_lon":null,"median_cfs":[1,1,1,1,1,1,1,1,1,1,1,1]})";
  const auto document = [](const std::string& records) {
    return R"({"source":"synthetic","rivers":[)" + records + "]}";
  };
  EXPECT_EQ(catalogue::parseRiverGaugeDocument(document(good_record), "test").size(), 1u);

  const std::string bad[] = {
      document(good_record + "," + good_record),  // duplicate id
      document(R"({"id":"abc","river":"R","name":null,"mouth_lat":27,"mouth_lon":-82,
          "gauge_lat":null,"gauge_lon":null,"median_cfs":[1,1,1,1,1,1,1,1,1,1,1,1]})"),
      document(R"({"id":"00000001","river":"R","name":null,"mouth_lat":27,"mouth_lon":-82,
          "gauge_lat":null,"gauge_lon":null,"median_cfs":[1,1,1]})"),
      document(R"({"id":"00000001","river":"R","name":null,"mouth_lat":27,"mouth_lon":-82,
          "gauge_lat":null,"gauge_lon":null,"median_cfs":[1,1,1,1,1,1,1,1,1,1,1,-1]})"),
      document(R"({"id":"00000001","river":"R","mouth_lat":27,"mouth_lon":-82,
          "gauge_lat":null,"gauge_lon":null,"median_cfs":[1,1,1,1,1,1,1,1,1,1,1,1]})"),
      document(R"({"id":"00000001","river":"R","name":null,"mouth_lat":45,"mouth_lon":-82,
          "gauge_lat":null,"gauge_lon":null,"median_cfs":[1,1,1,1,1,1,1,1,1,1,1,1]})"),
  };
  for (const auto& text : bad) {
    EXPECT_THROW(catalogue::parseRiverGaugeDocument(text, "test"), core::schema::SchemaError)
        << text;
  }
}

TEST(RiversNear, NearestThreeWithinReach) {
  const std::vector<RiverGauge> gauges = {
      {.id = "00000001", .river = "Far", .mouth_lat = 27.5, .mouth_lon = -82.0},
      {.id = "00000002", .river = "Second", .mouth_lat = 27.2, .mouth_lon = -82.5},
      {.id = "00000003", .river = "First", .mouth_lat = 27.05, .mouth_lon = -82.5},
      {.id = "00000004", .river = "Third", .mouth_lat = 27.25, .mouth_lon = -82.5},
      {.id = "00000005", .river = "Fourth", .mouth_lat = 27.3, .mouth_lon = -82.5},
  };
  const auto near = riversNear(gauges, 27.0, -82.5);
  ASSERT_EQ(near.size(), 3u);
  EXPECT_EQ(near[0].gauge->river, "First");
  EXPECT_NEAR(near[0].distance_mi, 69 * 0.05, 1e-9);
  EXPECT_EQ(near[1].gauge->river, "Second");
  EXPECT_EQ(near[2].gauge->river, "Third");
  // "Far" is 69 × hypot(0.5, 0.5 × cos 27.25°) ≈ 39 miles out.
  EXPECT_GT(riverMouthMiles(gauges[0], 27.0, -82.5), 25);
}

TEST(RiverReads, JudgesFreshFlowsAgainstTheMonthsMedian) {
  const RiverGauge* manatee = gaugeNamed("Manatee River");
  const RiverGauge* walker = gaugeNamed("Walker Creek (Sarasota)");
  ASSERT_TRUE(manatee && walker);
  CannedClient client;
  const core::Settings s = testSettings();
  const Instant now = *core::parseIso("2026-07-15T16:00:00Z");
  client.answer(dischargeUrl(s, manatee->id), dischargeAnswer("90", "2026-07-15T11:30:00-04:00"));
  // 25 hours old: dropped. The third near river has no answer: its failure drops it.
  client.answer(dischargeUrl(s, walker->id), dischargeAnswer("3", "2026-07-14T11:00:00-04:00"));

  const auto reads = riverReads({client, s}, manatee->mouth_lat, manatee->mouth_lon, now);
  EXPECT_EQ(client.asked().size(), 3u);
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0].river, "Manatee River");
  EXPECT_EQ(reads[0].name, "SYNTHETIC GAUGE");
  EXPECT_EQ(reads[0].distance_mi, 0);
  EXPECT_EQ(core::isoText(reads[0].at), "2026-07-15T15:30:00.000Z");
  EXPECT_EQ(reads[0].read.median_cfs, 63);
  ASSERT_TRUE(reads[0].read.ratio);
  EXPECT_NEAR(*reads[0].read.ratio, 90.0 / 63.0, 1e-9);
}

TEST(RiverReads, AFlowStampedAheadOfNowIsNoReadingOfNow) {
  const RiverGauge* manatee = gaugeNamed("Manatee River");
  ASSERT_TRUE(manatee);
  CannedClient client;
  const core::Settings s = testSettings();
  const Instant now = *core::parseIso("2026-07-15T16:00:00Z");
  client.answer(dischargeUrl(s, manatee->id), dischargeAnswer("90", "2026-07-15T14:00:00-04:00"));
  EXPECT_TRUE(riverReads({client, s}, manatee->mouth_lat, manatee->mouth_lon, now).empty());
}

TEST(RiverReads, MonthIsTheLocalMonthAtTheCentre) {
  const RiverGauge* manatee = gaugeNamed("Manatee River");
  ASSERT_TRUE(manatee);
  CannedClient client;
  const core::Settings s = testSettings();
  // 02:00 UTC on 1 August is still 31 July on the Gulf coast: the July median applies.
  client.answer(dischargeUrl(s, manatee->id), dischargeAnswer("63", "2026-07-31T21:45:00-04:00"));
  const auto reads = riverReads({client, s}, manatee->mouth_lat, manatee->mouth_lon,
                                *core::parseIso("2026-08-01T02:00:00Z"));
  ASSERT_FALSE(reads.empty());
  EXPECT_EQ(reads[0].read.median_cfs, 63);
}

}  // namespace
}  // namespace tarrowind::conditions
