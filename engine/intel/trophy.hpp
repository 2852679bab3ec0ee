// The big-trout read: the day's water-temperature regime, a 1-to-5 day score with its reasons, the
// windows a big speckled trout feeds in with where and how to fish each, a headline, the regime's
// craft tips, and a note on each kind of spot under that regime.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/instant.hpp"
#include "core/json.hpp"
#include "model/local_clock.hpp"
#include "model/solunar.hpp"
#include "model/sun.hpp"

namespace tarrowind::intel {

using core::Instant;

struct TideTurn {
  Instant t = 0;
  std::string label;  // "high" or "low"
};

struct TrophyInput {
  Instant now = 0;
  model::Zone zone;   // the place's clock: its local day and the clock times printed
  std::string month;  // "jan" .. "dec"
  double water_temp_f = 75;
  std::optional<double> water_temp_change_f;  // warming is positive
  model::SunTimes sun;
  model::SolunarDay solunar;
  std::string cold_front_stage = "no-front";
  std::optional<std::string> baro_trend;
  std::optional<std::string> moon_phase;
  std::string season = "none";  // the big-fish calendar's level this month
  std::string mullet = "off";   // "peak", "on" or "off"
  std::string spawn = "none";   // the spawn phase
  std::vector<TideTurn> turns;  // the day's tide extremes
};

struct TrophyMark {
  std::string label;  // "first light", "sunrise", "sunset", "last light"
  Instant at = 0;
};

struct TrophyWindow {
  Instant start = 0;
  Instant end = 0;
  std::string name;
  std::vector<TrophyMark> marks;
  int score = 1;    // 1..5
  double rank = 1;  // unrounded, 1..5
  std::vector<std::string> notes;
  std::string where;
  std::string how;
};

struct TrophyRead {
  std::string regime;
  std::string regimeLine;
  std::string where;
  std::string how;
  int score = 1;    // 1..5
  double rank = 0;  // 0..1
  std::vector<std::string> reasons;
  std::vector<TrophyWindow> windows;  // by start time
  std::string headline;
  std::vector<std::string> craft;
};

// One of the eight regimes, by the water temperature and then the month.
std::string_view trophyRegime(double water_temp_f, std::string_view month);

TrophyRead trophyRead(const TrophyInput& input);

// A sentence or three on a spot type for a big trout under the regime; `bottom` only matters for
// a flat.
std::string trophySpotNote(std::string_view spotType, const std::optional<std::string>& bottom,
                           std::string_view regime);

// Times as ISO texts.
void to_json(core::Json& out, const TrophyMark& mark);
void to_json(core::Json& out, const TrophyWindow& window);
void to_json(core::Json& out, const TrophyRead& read);

}  // namespace tarrowind::intel
