#include "intel/spot_windows.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/instant.hpp"

namespace tarrowind::intel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A synthetic summer day; -82.5 prints in Eastern daylight time (UTC-4).
constexpr const char* kDay = "2026-06-27";
constexpr double kEasternLon = -82.5;

core::Instant at(const char* hhmm) {
  return core::parseIso(std::string(kDay) + "T" + hhmm + ":00Z").value();
}

std::string hhmm(core::Instant instant) { return core::isoText(instant).substr(11, 5); }

// Slack 08:00, a flood peaking at `peak_kt` at 11:00, slack 14:00, an ebb at 17:00, slack 20:00.
std::vector<model::CurrentPrediction> floodThenEbb(double peak_kt) {
  return {{at("08:00"), "slack", 0},
          {at("11:00"), "flood", peak_kt},
          {at("14:00"), "slack", 0},
          {at("17:00"), "ebb", -peak_kt},
          {at("20:00"), "slack", 0}};
}

SpotWindowsInput dayInput(const char* prefers) {
  SpotWindowsInput input;
  input.from = at("00:00");
  input.to = at("23:59");
  input.zone = model::Zone::atLongitude(kEasternLon);
  input.prefers = prefers;
  return input;
}

std::vector<std::string> labels(const std::vector<SpotWindow>& windows) {
  std::vector<std::string> out;
  for (const SpotWindow& w : windows) out.push_back(w.label);
  return out;
}

TEST(SpotWindows, TheSpotsTideWinsAndTheSpeciesAgreesOrClashes) {
  struct Case {
    const char* spot;
    std::optional<std::string> species;
    std::optional<std::string> name;
    std::vector<std::string> labels;
    const char* fit;  // "" for none
    const char* fit_note;
    double fit_points;
  };
  const Case cases[] = {
      {"outgoing",
       "incoming",
       "snook",
       {"ebb running"},
       "clashes",
       "snook prefer the incoming",
       -0.5},
      {"outgoing",
       "incoming",
       std::nullopt,
       {"ebb running"},
       "clashes",
       "the fish prefer the incoming",
       -0.5},
      {"incoming",
       "outgoing",
       "redfish",
       {"flood running"},
       "clashes",
       "redfish prefer the outgoing",
       -0.5},
      {"incoming", "incoming", "snook", {"flood running"}, "agrees", "snook water", 0.5},
      {"outgoing", "high", "snook", {"ebb running"}, "clashes", "snook prefer high water", -0.5},
      {"incoming", "incoming", std::nullopt, {"flood running"}, "agrees", "the fish wants it", 0.5},
      {"any", "outgoing", "snook", {"ebb running"}, "", "", 0},
      {"outgoing", "any", "snook", {"ebb running"}, "", "", 0},
      {"outgoing", std::nullopt, std::nullopt, {"ebb running"}, "", "", 0},
      {"any", "any", "snook", {}, "", "", 0},
      {"any", std::nullopt, std::nullopt, {}, "", "", 0},
  };
  for (const auto& c : cases) {
    SpotWindowsInput input = dayInput(c.spot);
    input.speciesPrefers = c.species;
    input.speciesName = c.name;
    input.currentExtrema = floodThenEbb(1.2);  // +0.5 for the peak
    const auto windows = spotWindows(input);
    const std::string what = std::string(c.spot) + "/" + c.species.value_or("-");
    ASSERT_EQ(labels(windows), c.labels) << what;
    for (const SpotWindow& w : windows) {
      EXPECT_EQ(w.source, "current") << what;
      EXPECT_DOUBLE_EQ(w.rank, 2.5 + c.fit_points) << what;
      if (*c.fit == '\0') {
        EXPECT_FALSE(w.speciesFit) << what;
        EXPECT_THAT(w.notes, ElementsAre("peaks 1.2 kt")) << what;
      } else {
        EXPECT_EQ(w.speciesFit, c.fit) << what;
        EXPECT_THAT(w.notes, ElementsAre("peaks 1.2 kt", c.fit_note)) << what;
      }
    }
  }
}

TEST(SpotWindows, TideCurveRunsWithoutACurrentStation) {
  struct Case {
    const char* prefers;
    const char* from;
    const char* to;
    std::vector<std::string> spans;
    const char* label;
  };
  const Case cases[] = {
      // Low 06:00 to high 12:00: the middle three fifths, 07:12 to 10:48.
      {"incoming", "00:00", "23:59", {"07:12-10:48"}, "tide making"},
      {"outgoing", "00:00", "23:59", {"13:12-16:48"}, "tide falling"},
      // Clipped to the span.
      {"incoming", "08:00", "10:00", {"08:00-10:00"}, "tide making"},
      {"incoming", "11:00", "23:59", {}, ""},
  };
  for (const auto& c : cases) {
    SpotWindowsInput input = dayInput(c.prefers);
    input.from = at(c.from);
    input.to = at(c.to);
    // Out of order on purpose: the pairs are taken from the sorted list.
    input.tideExtrema = {{at("12:00"), 2.4, "H"}, {at("06:00"), 0.3, "L"}, {at("18:00"), 0.5, "L"}};
    const auto windows = spotWindows(input);
    std::vector<std::string> spans;
    for (const SpotWindow& w : windows) {
      spans.push_back(hhmm(w.start) + "-" + hhmm(w.end));
      EXPECT_EQ(w.label, c.label);
      EXPECT_EQ(w.source, "tide");
      EXPECT_THAT(w.notes, ElementsAre("from the tide curve"));
    }
    EXPECT_EQ(spans, c.spans) << c.prefers << " " << c.from;
  }
}

TEST(SpotWindows, CurrentPredictionsThatGiveNoRunFallBackToTheCurve) {
  SpotWindowsInput input = dayInput("incoming");
  // Only ebb water in the list: no flood run to be found.
  input.currentExtrema = {
      {at("14:00"), "slack", 0}, {at("17:00"), "ebb", -1.5}, {at("20:00"), "slack", 0}};
  input.tideExtrema = {{at("06:00"), 0.3, "L"}, {at("12:00"), 2.4, "H"}};
  EXPECT_THAT(labels(spotWindows(input)), ElementsAre("tide making"));
}

TEST(SpotWindows, HighAndLowWaterAreNinetyMinutesEitherSideClippedToTheSpan) {
  struct Case {
    const char* prefers;
    const char* from;
    const char* to;
    std::vector<std::string> spans;
  };
  const Case cases[] = {
      {"high", "00:00", "23:59", {"10:30-13:30"}},
      {"low", "00:00", "23:59", {"04:30-07:30", "16:30-19:30"}},
      // A 40-minute window is dropped; a 45-minute one survives.
      {"high", "11:40", "12:20", {}},
      {"high", "11:40", "12:25", {"11:40-12:25"}},
      // A low outside the span gives nothing even though its window would reach in.
      {"low", "07:00", "16:00", {}},
  };
  for (const auto& c : cases) {
    SpotWindowsInput input = dayInput(c.prefers);
    input.from = at(c.from);
    input.to = at(c.to);
    input.tideExtrema = {{at("06:00"), 0.3, "L"}, {at("12:00"), 2.4, "H"}, {at("18:00"), 0.5, "L"}};
    std::vector<std::string> spans;
    for (const SpotWindow& w : spotWindows(input)) {
      spans.push_back(hhmm(w.start) + "-" + hhmm(w.end));
      EXPECT_EQ(w.label, std::string(c.prefers) + " water");
    }
    EXPECT_EQ(spans, c.spans) << c.prefers << " " << c.from << "-" << c.to;
  }
}

TEST(SpotWindows, WindowsGrowOverTheLightItTouches) {
  // A rising stretch from 04:10 to 08:20 gives a tide run of 05:00 to 07:30; dawn (sunrise
  // 06:40) reaches from 05:40 to 09:10.
  SpotWindowsInput input = dayInput("incoming");
  input.tideExtrema = {{at("04:10"), 0.2, "L"}, {at("08:20"), 2.0, "H"}};
  input.sun = model::SunTimes{.sunrise = at("06:40")};
  auto windows = spotWindows(input);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(hhmm(windows[0].start), "05:00");
  EXPECT_EQ(hhmm(windows[0].end), "09:10");
  EXPECT_FALSE(windows[0].light);
  EXPECT_DOUBLE_EQ(windows[0].rank, 3);
  EXPECT_THAT(windows[0].notes, ElementsAre("dawn", "from the tide curve"));

  // Widening is not held to the span: the light is why the window is worth fishing.
  input.from = at("05:30");
  input.sun = model::SunTimes{.sunrise = at("06:00")};
  windows = spotWindows(input);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(hhmm(windows[0].start), "05:00");
  EXPECT_EQ(hhmm(windows[0].end), "08:30");
}

TEST(SpotWindows, LightAloneStandsAsItsOwnWindow) {
  struct Case {
    const char* name;
    std::vector<model::CurrentPrediction> currents;
    std::optional<core::Instant> last_light;
    std::vector<std::string> spans;
    std::vector<std::string> dawn_notes;
    double dawn_rank;
    const char* source;
  };
  // Dawn 05:00-08:30 (midpoint 06:45); dusk from 18:00 to last light + 30 min, or sunset + 90.
  const Case cases[] = {
      {"no currents",
       {},
       at("20:30"),
       {"05:00-08:30", "18:00-21:00"},
       {"the light, whatever the water does", "from the tide curve"},
       3,
       "tide"},
      {"no last light",
       {},
       std::nullopt,
       {"05:00-08:30", "18:00-21:30"},
       {"the light, whatever the water does", "from the tide curve"},
       3,
       "tide"},
      {"flood through dawn",
       {{at("04:00"), "slack", 0}, {at("06:45"), "flood", 1.46}, {at("09:30"), "slack", 0}},
       at("20:30"),
       {"05:00-08:30", "18:00-21:00"},
       {"flood 1.5 kt through it"},
       3.5,
       "current"},
      {"slack at dawn",
       {{at("03:00"), "ebb", -1.0}, {at("06:45"), "slack", 0}, {at("10:00"), "flood", 1.0}},
       at("20:30"),
       {"05:00-08:30", "18:00-21:00"},
       {"slack through it"},
       2.5,
       "current"},
      {"easy flood",
       {{at("04:00"), "slack", 0}, {at("06:45"), "flood", 0.6}, {at("09:30"), "slack", 0}},
       at("20:30"),
       {"05:00-08:30", "18:00-21:00"},
       {"the light, whatever the water does"},
       3,
       "current"},
  };
  for (const auto& c : cases) {
    SpotWindowsInput input = dayInput("high");  // no extremes: no water windows
    input.currentExtrema = c.currents;
    input.sun =
        model::SunTimes{.sunrise = at("06:00"), .sunset = at("20:00"), .lastLight = c.last_light};
    const auto windows = spotWindows(input);
    std::vector<std::string> spans;
    for (const SpotWindow& w : windows) {
      spans.push_back(hhmm(w.start) + "-" + hhmm(w.end));
      EXPECT_TRUE(w.light) << c.name;
      EXPECT_EQ(w.source, c.source) << c.name;
    }
    EXPECT_EQ(spans, c.spans) << c.name;
    ASSERT_FALSE(windows.empty()) << c.name;
    EXPECT_THAT(windows, ::testing::Contains(::testing::Field(&SpotWindow::label, "dusk")));
    EXPECT_EQ(windows[0].label, "dawn") << c.name;
    EXPECT_EQ(windows[0].notes, c.dawn_notes) << c.name;
    EXPECT_DOUBLE_EQ(windows[0].rank, c.dawn_rank) << c.name;
  }
}

TEST(SpotWindows, LightOutsideTheSpanIsIgnoredAndLightInsideIsClipped) {
  SpotWindowsInput input = dayInput("low");
  input.from = at("07:00");
  input.to = at("19:00");
  input.sun = model::SunTimes{.sunrise = at("06:00"), .sunset = at("20:00")};
  // Dawn 05:00-08:30 is clipped to 07:00; dusk 18:00-21:30 to 19:00, still over 45 minutes.
  std::vector<std::string> spans;
  for (const SpotWindow& w : spotWindows(input)) spans.push_back(hhmm(w.start) + "-" + hhmm(w.end));
  EXPECT_THAT(spans, ElementsAre("07:00-08:30", "18:00-19:00"));

  input.from = at("09:00");
  input.to = at("17:00");
  EXPECT_THAT(spotWindows(input), IsEmpty());
}

TEST(SpotWindows, SolunarAndPeakPointsWithTheirNotes) {
  struct Case {
    double peak_kt;
    std::vector<model::Period> majors;
    std::vector<model::Period> minors;
    double rank;
    int score;
    std::vector<std::string> notes;
  };
  // The flood run is 09:20 to 12:40 at 2 knots (scaled for the other peaks).
  const Case cases[] = {
      {2.0,
       {{at("09:00"), at("11:00")}},
       {},
       4,
       4,
       {"major feed 5:00 AM to 7:00 AM", "peaks 2.0 kt"}},
      {2.0, {}, {{at("12:00"), at("13:00")}}, 3.5, 4, {"minor feed", "peaks 2.0 kt"}},
      {2.0,
       {{at("13:00"), at("15:00")}},
       {{at("12:00"), at("13:00")}},
       3.5,
       4,
       {"minor feed", "peaks 2.0 kt"}},
      {1.5, {}, {}, 3, 3, {"peaks 1.5 kt"}},
      {1.2, {}, {}, 2.5, 3, {"peaks 1.2 kt"}},
      {0.5, {}, {}, 2, 2, {"peaks 0.5 kt"}},
      {0.2, {}, {}, 1, 1, {"peaks 0.2 kt", "barely moving"}},
  };
  for (const auto& c : cases) {
    SpotWindowsInput input = dayInput("incoming");
    input.currentExtrema = floodThenEbb(c.peak_kt);
    model::SolunarDay solunar;
    // Periods outside the day stand in for the ones a case leaves out.
    solunar.major_periods = {model::Period{at("23:00"), at("23:30")},
                             model::Period{at("23:00"), at("23:30")}};
    solunar.minor_periods = solunar.major_periods;
    for (std::size_t i = 0; i < c.majors.size(); ++i) solunar.major_periods[i] = c.majors[i];
    for (std::size_t i = 0; i < c.minors.size(); ++i) solunar.minor_periods[i] = c.minors[i];
    input.solunar = solunar;
    const auto windows = spotWindows(input);
    ASSERT_EQ(windows.size(), 1u) << c.peak_kt;
    EXPECT_DOUBLE_EQ(windows[0].rank, c.rank) << c.peak_kt;
    EXPECT_EQ(windows[0].score, c.score) << c.peak_kt;
    EXPECT_EQ(windows[0].notes, c.notes) << c.peak_kt;
  }
}

TEST(SpotWindows, WindAtTheSpotOverTheHoursTheWindowTouches) {
  struct Case {
    const char* name;
    std::vector<std::string> sheltered;
    std::vector<WindHour> hours;  // 09:00 to 12:00 fall inside the 09:20-12:40 run
    double points;
    const char* note;  // "" for none
  };
  const auto hour = [](const char* hhmm, double mph, const char* dir) {
    return WindHour{at(hhmm), mph, dir};
  };
  const Case cases[] = {
      {"light all through",
       {},
       {hour("09:00", 5, "se"), hour("12:00", 4, "se")},
       0.5,
       "calm, SE 5"},
      {"mixed, first of the windiest named",
       {},
       {hour("09:00", 5, "S"), hour("10:00", 15, "W"), hour("11:00", 15, "sw"),
        hour("12:00", 5, "s")},
       0,
       "W 15"},
      {"blown out",
       {},
       {hour("10:00", 25, "ne"), hour("11:00", 24.5, "ne")},
       -1.5,
       "blown out, NE 25"},
      {"sheltered from it", {"e"}, {hour("10:00", 25, "E"), hour("11:00", 25, "e")}, 0, "E 25"},
      {"hours either side only",
       {},
       {hour("08:00", 40, "n"), hour("12:40", 40, "n"), hour("13:00", 40, "n")},
       0,
       ""},
  };
  for (const auto& c : cases) {
    SpotWindowsInput input = dayInput("incoming");
    input.currentExtrema = floodThenEbb(0.5);  // a run of 09:20 to 12:40, no peak points
    input.wind = SpotWind{.hours = c.hours, .shelteredDirs = c.sheltered, .spotType = "beach"};
    const auto windows = spotWindows(input);
    ASSERT_EQ(windows.size(), 1u) << c.name;
    EXPECT_DOUBLE_EQ(windows[0].rank, std::max(1.0, 2 + c.points)) << c.name;
    if (*c.note == '\0') {
      EXPECT_THAT(windows[0].notes, ElementsAre("peaks 0.5 kt")) << c.name;
    } else {
      EXPECT_THAT(windows[0].notes, ElementsAre("peaks 0.5 kt", c.note)) << c.name;
    }
  }
}

TEST(SpotWindows, RankIsClampedAndScoreRoundsHalvesUp) {
  SpotWindowsInput input = dayInput("incoming");
  input.currentExtrema = floodThenEbb(2.0);
  input.speciesPrefers = "incoming";
  input.speciesName = "snook";
  input.sun = model::SunTimes{.sunrise = at("10:00")};
  model::SolunarDay solunar;
  solunar.major_periods = {model::Period{at("10:00"), at("12:00")}, model::Period{}};
  input.solunar = solunar;
  const auto windows = spotWindows(input);
  ASSERT_EQ(windows.size(), 1u);
  // 2 + 1 major + 1 dawn + 1 peak + 0.5 agreement = 5.5.
  EXPECT_DOUBLE_EQ(windows[0].rank, 5);
  EXPECT_EQ(windows[0].score, 5);
}

TEST(SpotWindows, SortedByStartAndWrittenWithTheDocumentedFields) {
  SpotWindowsInput input = dayInput("incoming");
  input.currentExtrema = floodThenEbb(1.0);
  input.speciesPrefers = "outgoing";
  input.sun = model::SunTimes{.sunrise = at("05:00"), .sunset = at("21:00")};
  const auto windows = spotWindows(input);
  ASSERT_THAT(labels(windows), ElementsAre("dawn", "flood running", "dusk"));

  // The zone list shows the first window not yet over.
  EXPECT_EQ(nextSpotWindow(windows, at("05:00"))->label, "dawn");
  EXPECT_EQ(nextSpotWindow(windows, windows[0].end)->label, "flood running");
  EXPECT_FALSE(nextSpotWindow(windows, windows[2].end));

  core::Json light = windows[0];
  EXPECT_EQ(light["start"], "2026-06-27T04:00:00.000Z");
  EXPECT_EQ(light["light"], true);
  EXPECT_FALSE(light.contains("peak_kt"));
  core::Json run = windows[1];
  EXPECT_FALSE(run.contains("light"));
  EXPECT_EQ(run["peak_kt"], 1.0);
  EXPECT_EQ(run["speciesFit"], "clashes");
  EXPECT_EQ(run["source"], "current");
  for (const char* key : {"start", "end", "label", "source", "score", "rank", "notes"}) {
    EXPECT_TRUE(run.contains(key)) << key;
  }
}

}  // namespace
}  // namespace tarrowind::intel
