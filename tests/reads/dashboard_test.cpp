#include <gtest/gtest.h>

#include <cctype>

#include "reads/dashboard_read.hpp"
#include "reads/read_fixture.hpp"

namespace tarrowind::reads {
namespace {

using core::Instant;
using core::Json;
using core::kMsPerMinute;
using testing::OfflineReads;
using testing::SamplesAsLive;

const conditions::Centre kSarasota = conditions::kDefaultCentre;

TEST(DashboardRead, SarasotaHasEveryMember) {
  SamplesAsLive reads;
  const Json json = dashboardRead(reads.at(kSarasota));
  for (const char* member :
       {"current",      "flowLane",   "speciesWindows", "forage",     "conditions",
        "briefing",     "tideCurve",  "tides",          "bite",       "windows",
        "windowsAhead", "observed",   "rivers",         "gatorToday", "gatorTomorrow",
        "topSpots",     "aiFacts",    "seas",           "waterTrend", "aiSignature",
        "sun",          "solunarNow", "rangeClass",     "run",        "spawning",
        "tideStation",  "verdict",    "speciesNames", "sample",     "sampledParts"}) {
    EXPECT_TRUE(json.contains(member)) << member;
  }
  // A town with curated spots has nothing to point elsewhere.
  EXPECT_FALSE(json.contains("spotsElsewhere"));
  EXPECT_EQ(json.size(), 30u);
  EXPECT_EQ(json["sample"], false);  // the samples come as live answers here
  for (const Json& score : json["bite"]) {
    EXPECT_TRUE(json["speciesNames"].contains(score["species"])) << score["species"];
  }
  EXPECT_EQ(json["speciesNames"].value("speckled-trout", ""), "Spotted Seatrout");
  EXPECT_TRUE(json["current"].contains("station"));
  EXPECT_FALSE(json["flowLane"]["runs"].empty());
  EXPECT_FALSE(json["speciesWindows"].empty());
  EXPECT_EQ(json["topSpots"].size(), 3u);
  ASSERT_EQ(json["windowsAhead"].size(), 3u);
  EXPECT_EQ(json["windowsAhead"][0]["date"], "2026-06-28T04:00:00.000Z");
  EXPECT_EQ(json["aiFacts"]["headline"], json["briefing"]["headline"]);
  EXPECT_EQ(json["aiSignature"].get<std::string>().substr(0, 11), "2026-06-27|");
}

TEST(DashboardRead, WithoutACurrentStationTheWaterReadsFromTheTide) {
  const catalogue::Town* town = testing::townWithoutCurrentStation();
  ASSERT_NE(town, nullptr);
  OfflineReads reads;
  const DashboardRead read = dashboardRead(reads.at(testing::townCentre(*town)));
  EXPECT_EQ(Json(read.current), Json::parse(R"({"extrema": []})"));
  EXPECT_TRUE(read.flowLane.runs.empty() && read.flowLane.slacks.empty() &&
              read.flowLane.peaks.empty());
  EXPECT_TRUE(read.speciesWindows.empty());
  EXPECT_FALSE(read.aiFacts.current || read.aiFacts.species_window);

  std::string water =
      read.conditions.tide ? read.conditions.tide->phase + " tide" : std::string("moving water");
  water[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(water[0])));
  if (!read.briefing.top_targets.empty()) {
    EXPECT_NE(read.briefing.headline.find(" are the call. " + water + ", "), std::string::npos)
        << read.briefing.headline;
  }
  EXPECT_NE(read.briefing.conditions_summary.find(" tide, solunar "), std::string::npos)
      << read.briefing.conditions_summary;
}

TEST(CatchStamp, LiveWithinTwoHoursElseWhatTheTablesSay) {
  SamplesAsLive reads;
  const ReadContext ctx = reads.at(kSarasota);
  struct Case {
    const char* name;
    Instant logged_ago;
    bool live;
  };
  for (const Case& c : {Case{"90 minutes ago", 90 * kMsPerMinute, true},
                        Case{"3 hours ago", 180 * kMsPerMinute, false}}) {
    const auto stamp = catchStamp(ctx, ctx.now - c.logged_ago);
    ASSERT_TRUE(stamp) << c.name;
    EXPECT_EQ(stamp->water_temp_f.has_value(), c.live) << c.name;
    EXPECT_EQ(stamp->baro_trend.has_value(), c.live) << c.name;
    EXPECT_TRUE(stamp->tide_phase && stamp->tide_range_ft && stamp->moon_phase) << c.name;
    if (!c.live) {
      std::vector<std::string> keys;
      const Json json = *stamp;
      for (const auto& item : json.items()) keys.push_back(item.key());
      EXPECT_EQ(keys, (std::vector<std::string>{"tide_phase", "tide_range_ft", "moon_phase"}));
    }
  }
  // Sarasota has a current station: the live stamp carries its state.
  const auto live = liveStamp(ctx);
  ASSERT_TRUE(live);
  EXPECT_TRUE(live->current_direction && live->current_kt && live->current_state);
}

TEST(CatchStamp, NoLiveStampWhileSamplesStandIn) {
  OfflineReads reads;
  EXPECT_FALSE(liveStamp(reads.at(kSarasota)));
  // The past-time stamp needs nothing live.
  const ReadContext ctx = reads.at(kSarasota);
  EXPECT_TRUE(catchStamp(ctx, ctx.now - 3 * core::kMsPerHour));
}

}  // namespace
}  // namespace tarrowind::reads
