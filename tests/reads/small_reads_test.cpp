#include <gtest/gtest.h>

#include <set>

#include "catalogue/species.hpp"
#include "catalogue/spots.hpp"
#include "catalogue/station_directory.hpp"
#include "model/local_clock.hpp"
#include "reads/current_reads.hpp"
#include "reads/day_reads.hpp"
#include "reads/fish_reads.hpp"
#include "reads/lures_for.hpp"
#include "reads/read_fixture.hpp"
#include "reads/weather_reads.hpp"

namespace tarrowind::reads {
namespace {

using core::Instant;
using core::kMsPerDay;
using core::kMsPerHour;
using testing::OfflineReads;
using testing::samplesNoon;

const conditions::Centre kSarasota = conditions::kDefaultCentre;

TEST(CurrentNow, NoStationWithinEightMilesGivesTheEmptyReading) {
  const catalogue::Town* town = testing::townWithoutCurrentStation();
  ASSERT_NE(town, nullptr);
  OfflineReads reads;
  const ReadContext ctx = reads.at(testing::townCentre(*town));

  const CurrentReading reading = currentNow(ctx);
  EXPECT_FALSE(reading.station || reading.state || reading.next);
  EXPECT_TRUE(reading.extrema.empty());
  // Absent members are left out, not null.
  EXPECT_EQ(core::Json(reading), core::Json::parse(R"({"extrema": []})"));

  const CurrentSpan span = currentSpan(ctx);
  EXPECT_FALSE(span.station);
  EXPECT_TRUE(span.extrema.empty());
  EXPECT_TRUE(speciesWindowsToday(ctx).empty());
}

TEST(CurrentNow, SarasotaReadsItsStationAroundNow) {
  OfflineReads reads;
  const ReadContext ctx = reads.at(kSarasota);
  const CurrentReading reading = currentNow(ctx);
  ASSERT_TRUE(reading.station);
  EXPECT_LE(reading.station->distance_mi, kCurrentStationMiles);
  ASSERT_GE(reading.extrema.size(), 2u);
  EXPECT_LE(reading.extrema.front().time, ctx.now);
  EXPECT_GT(reading.extrema.back().time, ctx.now);
  ASSERT_TRUE(reading.state && reading.next);
  EXPECT_GT(reading.next->at, ctx.now);

  // A longer span asks the same station.
  const CurrentSpan week = currentSpan(ctx, std::nullopt, 7);
  ASSERT_TRUE(week.station);
  EXPECT_EQ(week.station->id, reading.station->id);
  EXPECT_GE(week.extrema.size(), reading.extrema.size());
}

TEST(SpeciesWindowsToday, EachRunFollowsTheSpeciesTideAndIsStillToCome) {
  OfflineReads reads;
  const Instant noon = samplesNoon();
  const Instant early =
      *model::localMidnight(model::localDateKey(noon, kSarasota.lon), kSarasota.lon) + kMsPerHour;
  SpeciesWindows windows;
  // Early in the day every run is still ahead; by noon some may be over, and those are left out.
  for (const Instant now : {early, noon}) {
    const ReadContext ctx = reads.at(kSarasota, now);
    windows = speciesWindowsToday(ctx);
    ASSERT_FALSE(windows.empty());
    for (const catalogue::SpeciesProfile* species : catalogue::gamefishSpecies()) {
      const auto found = windows.find(species->ref);
      const std::string& tide = species->prime_tide;
      if (tide != "incoming" && tide != "outgoing") {
        EXPECT_EQ(found, windows.end()) << species->ref;
        continue;
      }
      if (now == early) {
        ASSERT_NE(found, windows.end()) << species->ref;
      }
      if (found == windows.end()) continue;
      EXPECT_EQ(found->second.direction, tide == "incoming" ? "flood" : "ebb") << species->ref;
      EXPECT_GE(found->second.start, now) << species->ref;
      EXPECT_LE(found->second.end, now + kMsPerDay) << species->ref;
    }
  }
  const core::Json json = speciesWindowsJson(windows);
  const auto& first = json.begin().value();
  EXPECT_TRUE(first.contains("start") && first.contains("end") && first.contains("direction"));
}

TEST(ZoneCurrents, OnlyZonesWithAStationAndTheirFlowDependence) {
  OfflineReads reads;
  const ReadContext ctx = reads.at(kSarasota);
  const auto zones = catalogue::spotsNear(kSarasota.lat, kSarasota.lon);
  const ZoneCurrents result = zoneCurrents(ctx, zones, ctx.now);
  ASSERT_FALSE(result.currents.empty());
  for (const catalogue::SpotRecord* zone : zones) {
    const bool hasStation = catalogue::spotCurrentStation(zone->id).has_value();
    const auto found = result.currents.find(zone->id);
    if (!hasStation) {
      EXPECT_EQ(found, result.currents.end()) << zone->id;
      continue;
    }
    ASSERT_NE(found, result.currents.end()) << zone->id;
    EXPECT_TRUE(found->second.state) << zone->id;
    EXPECT_EQ(found->second.flowDependent, catalogue::flowDependentSpotType(zone->spot_type));
    EXPECT_GE(result.events.at(zone->id).size(), 2u);
  }
}

TEST(WindHours, HoursCarrySpeedAndShortCompassWordAndAFailedForecastIsEmpty) {
  OfflineReads down;
  EXPECT_TRUE(windHours(down.at(kSarasota)).empty());

  OfflineReads reads;
  // A synthetic two-hour forecast.
  reads.upstream.answer("hourly=", core::Json::parse(R"({"hourly": {
      "time": [1782576000, 1782579600], "wind_speed_10m": [7.5, 12],
      "wind_direction_10m": [10, 225]}})"));
  const auto hours = windHours(reads.at(kSarasota));
  ASSERT_EQ(hours.size(), 2u);
  EXPECT_EQ(hours[0].dir, "n");
  EXPECT_EQ(hours[1].dir, "sw");
  EXPECT_EQ(hours[1].mph, 12);
  EXPECT_EQ(core::Json(hours[0]),
            core::Json::parse(R"({"time": "2026-06-27T16:00:00.000Z", "mph": 7.5, "dir": "n"})"));
}

TEST(BestWindowsForDay, TodayAndLaterDaysKeepFourWindowsInsideTheirDay) {
  OfflineReads reads;
  const ReadContext ctx = reads.at(kSarasota);
  const Instant today =
      *model::localMidnight(model::localDateKey(ctx.now, kSarasota.lon), kSarasota.lon);
  for (const int day : {0, 1, 3}) {
    const auto windows = bestWindowsForDay(ctx, day);
    ASSERT_FALSE(windows.empty()) << day;
    EXPECT_LE(windows.size(), static_cast<std::size_t>(kDayWindowCount)) << day;
    for (std::size_t i = 1; i < windows.size(); ++i) {
      EXPECT_GE(windows[i - 1].score, windows[i].score) << day;
    }
    if (day == 0) continue;
    const Instant dayStart = today + day * kMsPerDay;
    for (const auto& window : windows) {
      // Periods may straddle midnight by their half-width, never by a day.
      EXPECT_GT(window.end, dayStart) << day;
      EXPECT_LT(window.start, dayStart + kMsPerDay) << day;
    }
  }
}

TEST(SpeciesDayScores, EveryGamefishOnceHighestRankFirst) {
  OfflineReads reads;
  const auto scores = speciesDayScores(reads.at(kSarasota));
  ASSERT_EQ(scores.size(), catalogue::gamefishSpecies().size());
  std::set<std::string> seen;
  for (std::size_t i = 0; i < scores.size(); ++i) {
    seen.insert(scores[i].species);
    EXPECT_EQ(scores[i].date, "2026-06-27");
    if (i > 0) {
      EXPECT_GE(scores[i - 1].rank, scores[i].rank);
    }
  }
  EXPECT_EQ(seen.size(), scores.size());
}

TEST(GatorRead, AMeasuredTemperatureDecidesTheRegime) {
  OfflineReads reads;
  const ReadContext ctx = reads.at(kSarasota);
  for (const double measured : {52.0, 68.0, 88.0}) {
    for (const int day : {0, 1}) {
      const intel::TrophyRead read = gatorRead(ctx, nullptr, day, measured);
      const Instant at = day == 0 ? ctx.now : ctx.now + kMsPerDay;
      EXPECT_EQ(read.regime, intel::trophyRegime(measured, model::localMonthKey(at, kSarasota.lon)))
          << measured << " day " << day;
      EXPECT_FALSE(read.windows.empty()) << measured << " day " << day;
    }
  }
}

TEST(MulletRun, FollowsTheForageCalendar) {
  struct Case {
    const char* month;
    const char* run;
  };
  for (const Case& c : {Case{"oct", "peak"}, Case{"aug", "on"}, Case{"jan", "off"}}) {
    EXPECT_EQ(mulletRun(c.month), c.run) << c.month;
  }
}

TEST(SpawnNow, SpawningSpeciesByIntensity) {
  OfflineReads reads;
  const auto spawning = spawnNow(reads.at(kSarasota));
  for (std::size_t i = 0; i < spawning.size(); ++i) {
    EXPECT_NE(spawning[i].read.phase, "none");
    if (i > 0) {
      EXPECT_GE(spawning[i - 1].read.intensity, spawning[i].read.intensity);
    }
  }
  if (!spawning.empty()) {
    EXPECT_EQ(core::Json(spawning.front()).begin().key(), "species");
  }
}

TEST(LuresFor, AtMostThreeForTheSpeciesAtATownOrSpot) {
  OfflineReads reads;
  const ReadContext ctx = reads.at(kSarasota);
  const auto town = luresFor(ctx, "snook");
  const auto spot = luresFor(ctx, "snook", {.spotId = std::string(conditions::kDefaultSpotId)});
  for (const auto& picks : {town, spot}) {
    ASSERT_FALSE(picks.empty());
    EXPECT_LE(picks.size(), 3u);
  }
}

}  // namespace
}  // namespace tarrowind::reads
