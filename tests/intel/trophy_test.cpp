#include "intel/trophy.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/schema.hpp"
#include "intel/trophy_craft.hpp"

namespace tarrowind::intel {
namespace {

Instant at(const char* iso) { return core::parseIso(iso).value(); }

// A synthetic mid-July day on the Eastern-time Gulf coast (EDT, UTC-4): first light 6:05 AM,
// sunrise 6:30 AM, sunset 8:15 PM, last light 8:40 PM; a major 7 to 9 AM, a minor 7 to 8 PM and
// a low tide at 8 AM.
TrophyInput summerDay(double water_f, const char* month = "jul") {
  TrophyInput in;
  in.now = at("2026-07-15T16:00:00Z");
  in.zone = model::Zone::atLongitude(-82.5);
  in.month = month;
  in.water_temp_f = water_f;
  in.sun = {.firstLight = at("2026-07-15T10:05:00Z"),
            .sunrise = at("2026-07-15T10:30:00Z"),
            .sunset = at("2026-07-16T00:15:00Z"),
            .lastLight = at("2026-07-16T00:40:00Z")};
  in.solunar.major_periods = {
      model::Period{at("2026-07-15T11:00:00Z"), at("2026-07-15T13:00:00Z")},
      model::Period{at("2026-07-15T05:00:00Z"), at("2026-07-15T06:00:00Z")}};
  in.solunar.minor_periods = {
      model::Period{at("2026-07-15T23:00:00Z"), at("2026-07-16T00:00:00Z")},
      model::Period{at("2026-07-15T03:00:00Z"), at("2026-07-15T04:00:00Z")}};
  in.season = "peak";
  in.turns = {{at("2026-07-15T18:30:00Z"), "high"}, {at("2026-07-15T12:00:00Z"), "low"}};
  return in;
}

std::vector<std::string> names(const TrophyRead& read) {
  std::vector<std::string> out;
  for (const auto& w : read.windows) out.push_back(w.name);
  return out;
}

TEST(TrophyRegime, ByTemperatureThenMonth) {
  struct Case {
    double water_f;
    const char* month;
    const char* regime;
  };
  const Case cases[] = {
      {47.9, "jul", "lethal-cold"},  {48, "jan", "cold-selective"}, {53.9, "feb", "cold-selective"},
      {54, "jan", "winter-deep"},    {67.9, "apr", "winter-deep"},  {68, "jan", "prime"},
      {78, "jul", "prime"},          {78.1, "jul", "summer-heat"},  {87.9, "apr", "summer-heat"},
      {88, "jul", "heat-shutdown"},  {70, "apr", "spring-shallow"}, {70, "mar", "spring-shallow"},
      {70, "may", "spring-shallow"}, {70, "oct", "fall-feed"},      {70, "nov", "fall-feed"},
      {70, "aug", "prime"},          {70, "dec", "prime"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trophyRegime(c.water_f, c.month), c.regime) << c.water_f << " " << c.month;
  }
}

TEST(TrophyRead, PrimeDayWordForWord) {
  TrophyInput in = summerDay(72);
  in.spawn = "active";
  const TrophyRead read = trophyRead(in);

  EXPECT_EQ(read.regime, "prime");
  EXPECT_EQ(read.regimeLine, "72F, inside the 68 to 78 feeding band.");
  EXPECT_EQ(read.reasons,
            (std::vector<std::string>{
                "72F, inside the 68 to 78 feeding band.", "peak of the big-fish calendar",
                "spawn on: the big females stage on the deep grass edges at dusk"}));
  EXPECT_DOUBLE_EQ(read.rank, 1);  // 1 x 1 x 1 + 0.05, clamped
  EXPECT_EQ(read.score, 5);
  EXPECT_EQ(read.headline,
            "Gator trout 5/5. 72F, inside the 68 to 78 feeding band. Best shot: dawn, 5:30 AM to "
            "9:30 AM.");
  EXPECT_EQ(names(read), (std::vector<std::string>{"dawn", "dusk", "night, lighted docks"}));

  const TrophyWindow& dawn = read.windows[0];
  EXPECT_EQ(dawn.start, at("2026-07-15T09:30:00Z"));
  EXPECT_EQ(dawn.end, at("2026-07-15T13:30:00Z"));
  ASSERT_EQ(dawn.marks.size(), 2u);
  EXPECT_EQ(dawn.marks[0].label, "first light");
  EXPECT_EQ(dawn.marks[1].label, "sunrise");
  EXPECT_DOUBLE_EQ(dawn.rank, 4.5);  // 3 + major 1 + turn 0.5
  EXPECT_EQ(dawn.score, 5);
  EXPECT_EQ(dawn.notes, (std::vector<std::string>{"major feed 7:00 AM to 9:00 AM",
                                                  "low 8:00 AM: the first hours after the turn"}));
  EXPECT_EQ(dawn.where, read.where);
  EXPECT_EQ(dawn.how, "a big walking topwater first, then a 5 to 6 inch plastic or a live mullet");

  const TrophyWindow& dusk = read.windows[1];
  EXPECT_EQ(dusk.start, at("2026-07-15T23:15:00Z"));
  EXPECT_EQ(dusk.end, at("2026-07-16T01:10:00Z"));
  EXPECT_DOUBLE_EQ(dusk.rank, 4);  // 3 + minor 0.5 + spawn 0.5
  EXPECT_EQ(dusk.notes,
            (std::vector<std::string>{"minor feed", "spawning females on the deep grass edges"}));
  EXPECT_EQ(dusk.how, "a big topwater, then a 5 to 6 inch plastic worked slow");

  const TrophyWindow& night = read.windows[2];
  EXPECT_EQ(night.start, at("2026-07-16T01:10:00Z"));
  EXPECT_EQ(night.end, at("2026-07-16T04:10:00Z"));
  EXPECT_DOUBLE_EQ(night.rank, 2.5);
  EXPECT_EQ(night.score, 3);
  EXPECT_TRUE(night.notes.empty());

  core::Json json = read;
  EXPECT_EQ(json["windows"][0]["marks"][1]["at"], "2026-07-15T10:30:00.000Z");
  EXPECT_EQ(json["craft"].size(), 4u);
}

TEST(TrophyRead, ScoreFromCurveSeasonFrontAndBonuses) {
  struct Case {
    const char* what;
    double water_f;
    const char* season;
    const char* front;
    double warming_f;
    const char* mullet;
    const char* moon;
    const char* baro;
    double rank;
    int score;
  };
  const Case cases[] = {
      // 0.75 x 0.75 x 0.9 + 0.05
      {"winter, medium, two days after, warming", 60, "medium", "day-2-after", 1.5, "off", "", "",
       0.55625, 3},
      // Warming counts only in the cold regimes; 0.6 x 0.45
      {"summer heat, low season", 80, "low", "no-front", 3, "off", "", "", 0.27, 2},
      {"mullet peaking, new moon, falling", 80, "low", "no-front", 0, "peak", "new", "falling",
       0.27 + 0.2, 3},
      {"mullet on", 80, "low", "no-front", 0, "on", "", "", 0.32, 2},
      // No falling-barometer bonus in the shutdown: 0.1 x 1
      {"heat shutdown ignores the barometer", 90, "peak", "no-front", 0, "off", "", "falling", 0.1,
       1},
      {"during the front at 74", 74, "peak", "during-front", 0, "off", "", "", 0.5, 3},
      {"during the front at 76 is ignored", 76, "peak", "during-front", 0, "off", "", "", 1, 5},
      {"ahead of the front", 60, "peak", "before-front", 0, "off", "", "", 0.8625, 4},
      {"out of season", 72, "none", "no-front", 0, "off", "", "", 0.1, 1},
  };
  for (const auto& c : cases) {
    TrophyInput in = summerDay(c.water_f);
    in.season = c.season;
    in.cold_front_stage = c.front;
    in.water_temp_change_f = c.warming_f;
    in.mullet = c.mullet;
    if (*c.moon) in.moon_phase = c.moon;
    if (*c.baro) in.baro_trend = c.baro;
    const TrophyRead read = trophyRead(in);
    EXPECT_NEAR(read.rank, c.rank, 1e-9) << c.what;
    EXPECT_EQ(read.score, c.score) << c.what;
  }
}

TEST(TrophyRead, ReasonsInOrder) {
  TrophyInput in = summerDay(60, "jan");
  in.season = "low";
  in.cold_front_stage = "day-1-after";
  in.mullet = "on";
  in.spawn = "peak";
  in.moon_phase = "full";
  in.baro_trend = "falling";
  in.water_temp_change_f = 1;
  EXPECT_EQ(trophyRead(in).reasons,
            (std::vector<std::string>{
                "60F, under 68: the big fish of the year are on the deep grass and in the holes, "
                "feeding slower and later in the day.",
                "off the big-fish calendar", "day after the front: still deep, starting to eat",
                "mullet showing", "spawn on: the big females stage on the deep grass edges at dusk",
                "spring tides: the water moves, either way", "falling barometer",
                "water warming: the shallows will fish"}));

  in.cold_front_stage = "during-front";
  in.water_temp_f = 76;  // fronts ignored
  in.season = "none";
  const auto reasons = trophyRead(in).reasons;
  EXPECT_EQ(reasons.at(1), "out of season");
  EXPECT_EQ(reasons.at(2), "mullet showing");
}

TEST(TrophyRead, ColdRegimeWindowsAndFrontAdjustments) {
  TrophyInput in = summerDay(60, "jan");
  in.solunar = {};  // no periods overlapping anything
  in.turns.clear();
  TrophyRead read = trophyRead(in);
  EXPECT_EQ(read.regime, "winter-deep");
  ASSERT_EQ(names(read), (std::vector<std::string>{"dawn", "afternoon warm-up", "dusk"}));
  const TrophyWindow& warm_up = read.windows[1];
  // Local midnight (04:00Z in summer time) plus 12 to 16 hours.
  EXPECT_EQ(warm_up.start, at("2026-07-15T16:00:00Z"));
  EXPECT_EQ(warm_up.end, at("2026-07-15T20:00:00Z"));
  EXPECT_EQ(warm_up.notes, std::vector<std::string>{"sun on the dark bottom"});
  EXPECT_EQ(read.windows[0].notes, std::vector<std::string>{"cold morning, fish deep and slow"});
  EXPECT_EQ(read.windows[0].where, "the deep hole or channel; the shallows are at their coldest");
  EXPECT_EQ(read.headline,
            "Gator trout 4/5. 60F, under 68: the big fish of the year are on the deep grass and in "
            "the holes, feeding slower and later in the day. Best shot: afternoon warm-up, 12:00 "
            "PM to 4:00 PM.");

  struct Case {
    const char* front;
    double dawn;
    double warm_up;
    double dusk;
  };
  const Case cases[] = {
      {"no-front", 2, 4, 2.5},    {"during-front", 1.5, 3, 2.5}, {"day-1-after", 1.5, 3, 2.5},
      {"day-2-after", 2, 4, 2.5}, {"before-front", 2.5, 4.5, 3},
  };
  for (const auto& c : cases) {
    in.cold_front_stage = c.front;
    read = trophyRead(in);
    ASSERT_EQ(read.windows.size(), 3u) << c.front;
    EXPECT_DOUBLE_EQ(read.windows[0].rank, c.dawn) << c.front;
    EXPECT_DOUBLE_EQ(read.windows[1].rank, c.warm_up) << c.front;
    EXPECT_DOUBLE_EQ(read.windows[2].rank, c.dusk) << c.front;
  }
  in.cold_front_stage = "during-front";
  EXPECT_EQ(trophyRead(in).windows[1].notes.back(), "front too fresh: stay on the deep water");
}

TEST(TrophyRead, CapsAndMissingSunTimes) {
  // At 88 F every window is capped at rank 2, however good its periods and turns.
  TrophyRead read = trophyRead(summerDay(88));
  ASSERT_EQ(names(read), (std::vector<std::string>{"dawn", "dusk", "night, lighted docks"}));
  for (const auto& w : read.windows) EXPECT_LE(w.rank, 2) << w.name;
  EXPECT_EQ(read.windows[0].where,
            "the edges of sand potholes on the grass, before the sun is on the water");

  TrophyInput out_of_season = summerDay(72);
  out_of_season.season = "none";
  for (const auto& w : trophyRead(out_of_season).windows) EXPECT_LE(w.rank, 2) << w.name;

  // Lethal cold: no windows and no best shot.
  read = trophyRead(summerDay(47.9));
  EXPECT_EQ(read.regime, "lethal-cold");
  EXPECT_TRUE(read.windows.empty());
  EXPECT_EQ(read.headline,
            "Gator trout 1/5. 48F: under 48 is a survival temperature for seatrout, not a feeding "
            "one.");

  // No sunset: no dusk and no night; no last light: dusk ends an hour after sunset.
  TrophyInput in = summerDay(72);
  in.sun.sunset.reset();
  EXPECT_EQ(names(trophyRead(in)), std::vector<std::string>{"dawn"});
  in = summerDay(72);
  in.sun.lastLight.reset();
  in.sun.firstLight.reset();
  read = trophyRead(in);
  EXPECT_EQ(read.windows[0].marks.size(), 1u);
  EXPECT_EQ(read.windows[1].end, at("2026-07-16T01:15:00Z"));
  EXPECT_EQ(read.windows[1].marks.size(), 1u);
  EXPECT_EQ(read.windows[2].start, at("2026-07-16T01:15:00Z"));
  in.sun = {};
  EXPECT_TRUE(trophyRead(in).windows.empty());
}

TEST(TrophySpotNote, SentencesBySpotBottomAndRegime) {
  struct Case {
    const char* type;
    std::optional<std::string> bottom;
    const char* regime;
    const char* note;
  };
  const Case cases[] = {
      {"flat", "sand", "prime",
       "Grass flat: work the sand pothole edges and the drop to deeper water, and the fish is up "
       "on the flat only when the temperature lets it. Not grass, so fewer potholes to hold one."},
      {"flat", "grass", "lethal-cold",
       "Grass flat: work the sand pothole edges and the drop to deeper water, and the fish is up "
       "on the flat only when the temperature lets it. Under 48F: leave them."},
      {"flat", std::nullopt, "prime",
       "Grass flat: work the sand pothole edges and the drop to deeper water, and the fish is up "
       "on the flat only when the temperature lets it."},
      {"dock", "sand", "summer-heat",
       "Dock with deep water: a gator stakes out structure like this and comes back to it; the "
       "shadow line after dark, the down-current side by day. In this heat, first light and the "
       "deep edge only."},
      {"reef", std::nullopt, "winter-deep",
       "Nearshore reef: not seatrout water. In cold water, the deep hole first and the dark "
       "shallows next to it in the afternoon."},
      {"seawall", std::nullopt, "fall-feed",
       "Not a spot type the big-trout model knows; judge it by deep water beside cover and "
       "current past it. With the mullet moving, fish the bait, not the structure."},
  };
  for (const auto& c : cases) EXPECT_EQ(trophySpotNote(c.type, c.bottom, c.regime), c.note);
}

TEST(TrophyCraft, BuiltInTipsPerRegime) {
  struct Case {
    const char* regime;
    std::size_t tips;
  };
  const Case cases[] = {{"spring-shallow", 5}, {"prime", 4},         {"fall-feed", 5},
                        {"summer-heat", 5},    {"heat-shutdown", 2}, {"winter-deep", 5},
                        {"cold-selective", 4}, {"lethal-cold", 1}};
  for (const auto& c : cases) {
    const auto tips = trophyCraft(c.regime);
    EXPECT_EQ(tips.size(), c.tips) << c.regime;
    for (const auto& tip : tips) EXPECT_TRUE(tip.ends_with(" (Tarrowind)")) << tip;
  }
  EXPECT_TRUE(trophyCraft("tropical").empty());
  const auto read = trophyRead(summerDay(84));
  EXPECT_EQ(read.craft.size(), 5u);
  EXPECT_EQ(read.craft.front(), trophyCraft("summer-heat").front());
}

TEST(TrophyCraft, RejectsBadTips) {
  struct Case {
    const char* what;
    const char* json;
    const char* path;
  };
  const Case cases[] = {
      {"unknown regime",
       R"j({"credit":{"who":"Tarrowind"},"tips":[{"text":"Go. (Tarrowind)","regimes":["balmy"]}]})j",
       "tips[0].regimes[0]"},
      {"no credit at the end",
       R"j({"credit":{"who":"Tarrowind"},"tips":[{"text":"Go.","regimes":["prime"]}]})j",
       "tips[0].text"},
      {"no regimes",
       R"j({"credit":{"who":"Tarrowind"},"tips":[{"text":"Go. (Tarrowind)","regimes":[]}]})j",
       "tips[0].regimes"},
  };
  for (const auto& c : cases) {
    try {
      parseTrophyCraftDocument(c.json, "test");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const core::schema::SchemaError& e) {
      ASSERT_FALSE(e.violations().empty());
      EXPECT_EQ(e.violations()[0].path, c.path) << c.what;
    }
  }
}

}  // namespace
}  // namespace tarrowind::intel
