#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <utility>

#include "conditions/snapshot_brief.hpp"
#include "conditions/snapshot_place.hpp"
#include "conditions/snapshot_types.hpp"
#include "core/schema.hpp"
#include "model/solunar.hpp"

namespace tarrowind::conditions {
namespace {

ConditionsSnapshot plainSnapshot() {
  ConditionsSnapshot snapshot;
  snapshot.spot_id = "sarasota";
  snapshot.fetched_at = *core::parseIso("2026-06-27T16:00:00Z");
  snapshot.solunar = model::solunarDay(
      {.date = snapshot.fetched_at, .tzOffsetHours = -4, .lat = 27.336, .lon = -82.53});
  return snapshot;
}

TEST(SnapshotRecord, AbsentFieldsAreLeftOutOfTheJson) {
  const core::Json json = plainSnapshot();
  for (const char* absent :
       {"wind_mph", "wind_dir", "tide", "tide_range_ft", "tide_movement", "red_tide_status",
        "salinity_ppt", "sight_fishing_score", "sight_fishing_window", "storm_status"}) {
    EXPECT_FALSE(json.contains(absent)) << absent;
  }
  EXPECT_EQ(json["water_temp_f"], 75);
  EXPECT_EQ(json["baro_trend"], "steady");
  EXPECT_EQ(json["sample"], false);
  EXPECT_NO_THROW(requireValidSnapshot(plainSnapshot()));
}

TEST(SnapshotRecord, AnOptionalFieldOutOfBoundsIsLeftOutAndTheRestKept) {
  struct Case {
    const char* field;
    void (*spoil)(ConditionsSnapshot&);
  };
  const Case cases[] = {
      {"wind_mph", [](ConditionsSnapshot& s) { s.wind_mph = -1; }},
      {"wind_dir", [](ConditionsSnapshot& s) { s.wind_dir = "north"; }},
      {"sight_fishing_score", [](ConditionsSnapshot& s) { s.sight_fishing_score = 6; }},
      {"red_tide_status", [](ConditionsSnapshot& s) { s.red_tide_status = "severe"; }},
      {"salinity_ppt", [](ConditionsSnapshot& s) { s.salinity_ppt = HUGE_VAL; }},
      {"storm_status",
       [](ConditionsSnapshot& s) {
         s.storm_status = StormStatus{.nearest_cell = CellThreat{5, 361, 20, 15}};
       }},
      {"storm_status",
       [](ConditionsSnapshot& s) {
         s.storm_status = StormStatus{.nearest_cell = CellThreat{5, 90, HUGE_VAL, 0}};
       }},
  };
  for (const Case& c : cases) {
    ConditionsSnapshot snapshot = plainSnapshot();
    snapshot.wind_mph = 8;
    snapshot.red_tide_status = "low";
    c.spoil(snapshot);
    EXPECT_THROW(requireValidSnapshot(snapshot), core::schema::SchemaError) << c.field;
    leaveOutInvalidFields(snapshot);
    EXPECT_NO_THROW(requireValidSnapshot(snapshot)) << c.field;
    const core::Json json = snapshot;
    EXPECT_FALSE(json.contains(c.field)) << c.field;
    for (const char* kept : {"wind_mph", "red_tide_status"}) {
      if (std::string_view(kept) != c.field) {
        EXPECT_TRUE(json.contains(kept)) << c.field;
      }
    }
  }
}

TEST(SnapshotRecord, ARequiredFieldOutOfBoundsIsAnEngineFault) {
  const std::pair<const char*, void (*)(ConditionsSnapshot&)> cases[] = {
      {"empty spot id", [](ConditionsSnapshot& s) { s.spot_id.clear(); }},
      {"infinite water temperature", [](ConditionsSnapshot& s) { s.water_temp_f = HUGE_VAL; }},
      {"solunar rating 6", [](ConditionsSnapshot& s) { s.solunar.rating = 6; }},
  };
  for (const auto& [what, spoil] : cases) {
    ConditionsSnapshot snapshot = plainSnapshot();
    spoil(snapshot);
    EXPECT_THROW(leaveOutInvalidFields(snapshot), core::schema::SchemaError) << what;
  }
}

TEST(SnapshotBrief, CarriesTheMovementWordsAndWhetherAPeriodIsOpen) {
  ConditionsSnapshot snapshot = plainSnapshot();
  snapshot.tide_movement = model::TideMovement{0.8, "strong", "incoming"};
  const core::Instant in_major = snapshot.solunar.major_periods[0].start + core::kMsPerMinute;
  const SnapshotBrief open = snapshotBrief(snapshot, in_major);
  EXPECT_EQ(open.tide_strength, "strong");
  EXPECT_EQ(open.tide_direction, "incoming");
  EXPECT_TRUE(open.solunar_open);
  EXPECT_EQ(open.month, 5);  // June
  const SnapshotBrief closed =
      snapshotBrief(snapshot, snapshot.solunar.major_periods[0].start - 3 * core::kMsPerHour);
  EXPECT_EQ(closed.solunar_open,
            model::solunarWindowAt(snapshot.solunar, snapshot.solunar.major_periods[0].start -
                                                         3 * core::kMsPerHour) != "none");
}

TEST(SnapshotBrief, MonthFollowsTheFloridaCalendarNotUtc) {
  ConditionsSnapshot snapshot = plainSnapshot();
  // 02:00 UTC on 1 July is still the evening of 30 June in Florida.
  EXPECT_EQ(snapshotBrief(snapshot, *core::parseIso("2026-07-01T02:00:00Z")).month, 5);
}

TEST(SpotPlace, CuratedSpotsKeepTheirOwnStationAndOthersFallBack) {
  const core::Instant at = *core::parseIso("2026-01-15T12:00:00Z");
  const SnapshotPlace jetty = spotPlace(kDefaultSpotId, at);
  EXPECT_EQ(jetty.spotId, kDefaultSpotId);
  EXPECT_FALSE(jetty.tideStationId.empty());
  EXPECT_EQ(jetty.county, "Sarasota");
  EXPECT_EQ(jetty.tzOffsetHours, -5);  // winter clock at the spot

  const SnapshotPlace unknown = spotPlace("no-such-spot", at);
  EXPECT_EQ(unknown.spotId, "no-such-spot");
  EXPECT_DOUBLE_EQ(unknown.lat, 27.34);
  EXPECT_DOUBLE_EQ(unknown.lon, -82.53);
  EXPECT_EQ(unknown.county, "Sarasota");
  EXPECT_EQ(unknown.tzOffsetHours, -4);
  EXPECT_FALSE(unknown.tideStationId.empty());
}

}  // namespace
}  // namespace tarrowind::conditions
