// The windows when one spot's water runs: from its current station's runs, or the tide curve
// when it has none, joined with the dawn and dusk light, each scored 1 to 5 with short notes on
// the solunar periods, the current's strength, the wind at the spot and the target species' tide.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/instant.hpp"
#include "core/json.hpp"
#include "model/local_clock.hpp"
#include "model/solunar.hpp"
#include "model/sun.hpp"
#include "model/water_types.hpp"

namespace tarrowind::intel {

using core::Instant;

struct SpotWindow {
  Instant start = 0;
  Instant end = 0;
  std::string label;   // "flood running", "tide falling", "high water", "dawn", ...
  std::string source;  // "current" or "tide"
  std::optional<double> peak_kt;
  bool light = false;  // made from dawn or dusk alone
  int score = 1;       // 1..5
  double rank = 1;     // the unrounded score, 1..5
  std::vector<std::string> notes;
  std::optional<std::string> speciesFit;  // "agrees" or "clashes"
};

struct WindHour {
  Instant time = 0;  // start of the hour
  double mph = 0;
  std::string dir;  // eight-point short compass name, either case
};

struct SpotWind {
  std::vector<WindHour> hours;
  std::vector<std::string> shelteredDirs;  // the spot's best_when wind
  std::string spotType;
};

struct SpotWindowsInput {
  Instant from = 0;
  Instant to = 0;
  // Clock times in the notes print on the place's clock.
  model::Zone zone;
  std::string prefers = "any";                // the spot's best_when tide
  std::optional<std::string> speciesPrefers;  // the species' prime_tide
  std::optional<std::string> speciesName;
  std::vector<model::CurrentPrediction> currentExtrema;
  std::vector<model::TideExtreme> tideExtrema;
  std::optional<model::SolunarDay> solunar;
  std::optional<model::SunTimes> sun;
  std::optional<SpotWind> wind;
};

// The spot's windows in [from, to], sorted by start. None when neither the spot nor the species
// prefers a tide.
std::vector<SpotWindow> spotWindows(const SpotWindowsInput& input);

// The first window that ends after `now` (what a ranked zone shows); nothing when all are over.
std::optional<SpotWindow> nextSpotWindow(const std::vector<SpotWindow>& windows, Instant now);

// {"start", "end" (ISO texts), "label", "source", "peak_kt"?, "light"?, "score", "rank", "notes",
// "speciesFit"?}.
void to_json(core::Json& out, const SpotWindow& window);

}  // namespace tarrowind::intel
