// Builds a spot's windows in three tiers (current runs, then tide-curve runs, then the slack at
// high or low water), widens them over the dawn and dusk light, and scores each from 2 with
// additive points and a note per point.
#include "intel/spot_windows.hpp"

#include <algorithm>
#include <cctype>

#include "intel/rounding.hpp"
#include "intel/wind_shelter.hpp"
#include "model/currents.hpp"
#include "model/local_clock.hpp"
#include "model/tide_curve.hpp"

namespace tarrowind::intel {
namespace {

using model::CurrentPrediction;
using model::TideExtreme;

constexpr Instant kMinute = core::kMsPerMinute;
constexpr Instant kHour = core::kMsPerHour;
constexpr Instant kShortestWindow = 45 * kMinute;
constexpr Instant kSlackHalfWidth = 90 * kMinute;

struct LightWindow {
  std::string name;  // "dawn" or "dusk"
  Instant start = 0;
  Instant end = 0;
};

enum class SpeciesFit { none, agrees, clashes };

bool overlaps(Instant a_start, Instant a_end, Instant b_start, Instant b_end) {
  return a_start < b_end && b_start < a_end;
}

bool isRunTide(const std::string& tide) { return tide == "incoming" || tide == "outgoing"; }

bool givenAndNotAny(const std::optional<std::string>& tide) { return tide && *tide != "any"; }

// The spot's water wins; the species' only counts where the spot has none.
std::string wantedWater(const SpotWindowsInput& input) {
  if (input.prefers != "any") return input.prefers;
  return input.speciesPrefers.value_or("any");
}

SpeciesFit speciesFit(const SpotWindowsInput& input) {
  if (input.prefers == "any" || !givenAndNotAny(input.speciesPrefers)) return SpeciesFit::none;
  return input.prefers == *input.speciesPrefers ? SpeciesFit::agrees : SpeciesFit::clashes;
}

std::string sideText(const std::string& tide) {
  if (isRunTide(tide)) return "the " + tide;
  // A species that wants high or low water: "the outgoing" would name the wrong water.
  return tide + " water";
}

std::vector<SpotWindow> currentRunWindows(const SpotWindowsInput& input, const std::string& f) {
  const std::string direction = f == "incoming" ? "flood" : "ebb";
  std::vector<SpotWindow> windows;
  for (const model::CurrentRun& run :
       model::findCurrentRuns(input.currentExtrema, direction, input.from, input.to)) {
    windows.push_back({.start = run.start,
                       .end = run.end,
                       .label = direction + " running",
                       .source = "current",
                       .peak_kt = run.peak_kt});
  }
  return windows;
}

std::vector<TideExtreme> sortedExtremes(const std::vector<TideExtreme>& extremes) {
  std::vector<TideExtreme> sorted = extremes;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const TideExtreme& a, const TideExtreme& b) { return a.time < b.time; });
  return sorted;
}

// The middle three fifths of each rising (or falling) stretch of the curve.
std::vector<SpotWindow> tideRunWindows(const SpotWindowsInput& input, const std::string& f) {
  const bool want_rise = f == "incoming";
  const std::vector<TideExtreme> sorted = sortedExtremes(input.tideExtrema);
  std::vector<SpotWindow> windows;
  for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
    const TideExtreme& a = sorted[i];
    const TideExtreme& b = sorted[i + 1];
    const bool rises = b.height_ft > a.height_ft;
    const Instant duration = b.time - a.time;
    if (rises != want_rise || duration <= 0) continue;
    const Instant start = std::max(input.from, a.time + duration / 5);
    const Instant end = std::min(input.to, a.time + duration * 4 / 5);
    if (start >= end) continue;
    windows.push_back({.start = start,
                       .end = end,
                       .label = want_rise ? "tide making" : "tide falling",
                       .source = "tide"});
  }
  return windows;
}

std::vector<SpotWindow> slackWindows(const SpotWindowsInput& input, const std::string& f) {
  const bool want_high = f == "high";
  std::vector<SpotWindow> windows;
  for (const TideExtreme& extreme : sortedExtremes(input.tideExtrema)) {
    const bool is_high = extreme.type == "H";
    if (is_high != want_high || extreme.time < input.from || extreme.time > input.to) continue;
    windows.push_back({.start = std::max(input.from, extreme.time - kSlackHalfWidth),
                       .end = std::min(input.to, extreme.time + kSlackHalfWidth),
                       .label = want_high ? "high water" : "low water",
                       .source = "tide"});
  }
  return windows;
}

// Dawn and dusk as the day's feeding windows draw them, less any lying wholly outside the span.
std::vector<LightWindow> lightWindows(const SpotWindowsInput& input) {
  std::vector<LightWindow> lights;
  if (!input.sun) return lights;
  if (input.sun->sunrise) {
    const Instant sunrise = *input.sun->sunrise;
    lights.push_back({"dawn", sunrise - kHour, sunrise + 150 * kMinute});
  }
  if (input.sun->sunset) {
    const Instant sunset = *input.sun->sunset;
    const Instant dark = input.sun->lastLight.value_or(sunset + kHour);
    lights.push_back({"dusk", sunset - 2 * kHour, dark + 30 * kMinute});
  }
  std::erase_if(lights, [&](const LightWindow& light) {
    return !overlaps(light.start, light.end, input.from, input.to);
  });
  return lights;
}

// Windows touching the light grow to cover it, beyond the span if need be: the light is the
// reason to be there. Light that meets no window stands as its own window inside the span.
void joinLight(std::vector<SpotWindow>& windows, const std::vector<LightWindow>& lights,
               const SpotWindowsInput& input, const std::string& source) {
  const std::size_t water_windows = windows.size();
  for (const LightWindow& light : lights) {
    bool widened = false;
    for (std::size_t i = 0; i < water_windows; ++i) {
      SpotWindow& window = windows[i];
      if (!overlaps(window.start, window.end, light.start, light.end)) continue;
      window.start = std::min(window.start, light.start);
      window.end = std::max(window.end, light.end);
      widened = true;
    }
    if (widened) continue;
    windows.push_back({.start = std::max(light.start, input.from),
                       .end = std::min(light.end, input.to),
                       .label = light.name,
                       .source = source,
                       .light = true});
  }
}

void scoreSolunar(SpotWindow& window, const model::SolunarDay& solunar, const model::Zone& zone,
                  double& rank) {
  for (const model::Period& major : solunar.major_periods) {
    if (!overlaps(major.start, major.end, window.start, window.end)) continue;
    rank += 1;
    window.notes.push_back("major feed " + model::clockText(major.start, zone) + " to " +
                           model::clockText(major.end, zone));
    return;
  }
  for (const model::Period& minor : solunar.minor_periods) {
    if (!overlaps(minor.start, minor.end, window.start, window.end)) continue;
    rank += 0.5;
    window.notes.push_back("minor feed");
    return;
  }
}

void scoreLightCurrent(SpotWindow& window, const std::vector<CurrentPrediction>& predictions,
                       double& rank) {
  std::optional<model::CurrentState> state;
  if (predictions.size() >= 2) {
    state = model::currentAt(predictions, window.start + (window.end - window.start) / 2);
  }
  if (state && state->direction != "slack" && state->speed_kt >= 1) {
    rank += 0.5;
    window.notes.push_back(state->direction + " " + model::decimalText(state->speed_kt, 1) +
                           " kt through it");
  } else if (state && state->direction == "slack") {
    rank -= 0.5;
    window.notes.push_back("slack through it");
  } else {
    window.notes.push_back("the light, whatever the water does");
  }
}

void scorePeak(SpotWindow& window, double peak_kt, double& rank) {
  window.notes.push_back("peaks " + model::decimalText(peak_kt, 1) + " kt");
  if (peak_kt >= 1.5) {
    rank += 1;
  } else if (peak_kt >= 1) {
    rank += 0.5;
  } else if (peak_kt < 0.3) {
    rank -= 1;
    window.notes.push_back("barely moving");
  }
}

void scoreSpecies(SpotWindow& window, const SpotWindowsInput& input, SpeciesFit fit, double& rank) {
  const std::string who = input.speciesName.value_or("the fish");
  if (fit == SpeciesFit::agrees) {
    rank += 0.5;
    window.notes.push_back(input.speciesName ? *input.speciesName + " water" : "the fish wants it");
    window.speciesFit = "agrees";
  } else if (fit == SpeciesFit::clashes) {
    rank -= 0.5;
    window.notes.push_back(who + " prefer " + sideText(*input.speciesPrefers));
    window.speciesFit = "clashes";
  }
}

std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string upperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The shelter averaged over the hours the window touches, named by its windiest hour.
void scoreWind(SpotWindow& window, const SpotWind& wind, double& rank) {
  double shelter_sum = 0;
  int hours = 0;
  const WindHour* windiest = nullptr;
  for (const WindHour& hour : wind.hours) {
    if (hour.time + kHour <= window.start || hour.time >= window.end) continue;
    shelter_sum += windShelter({.windMph = hour.mph,
                                .windDir = lowerCase(hour.dir),
                                .shelteredDirs = wind.shelteredDirs,
                                .spotType = wind.spotType})
                       .score;
    ++hours;
    if (windiest == nullptr || hour.mph > windiest->mph) windiest = &hour;
  }
  if (hours == 0) return;
  const double shelter = shelter_sum / hours;
  const std::string reading =
      upperCase(windiest->dir) + " " + std::to_string(roundHalfUp(windiest->mph));
  if (shelter <= 0.45) {
    rank -= 1.5;
    window.notes.push_back("blown out, " + reading);
  } else if (shelter >= 0.8) {
    rank += 0.5;
    window.notes.push_back("calm, " + reading);
  } else {
    window.notes.push_back(reading);
  }
}

void scoreWindow(SpotWindow& window, const SpotWindowsInput& input,
                 const std::vector<LightWindow>& lights, SpeciesFit fit) {
  double rank = 2;
  if (input.solunar) scoreSolunar(window, *input.solunar, input.zone, rank);
  for (const LightWindow& light : lights) {
    if (!overlaps(light.start, light.end, window.start, window.end)) continue;
    rank += 1;
    if (!window.light) window.notes.push_back(light.name);
    break;
  }
  if (window.light) scoreLightCurrent(window, input.currentExtrema, rank);
  if (window.peak_kt) scorePeak(window, *window.peak_kt, rank);
  scoreSpecies(window, input, fit, rank);
  if (input.wind) scoreWind(window, *input.wind, rank);
  if (window.source == "tide") window.notes.push_back("from the tide curve");
  window.rank = std::clamp(rank, 1.0, 5.0);
  window.score = roundedScore(window.rank);
}

}  // namespace

std::vector<SpotWindow> spotWindows(const SpotWindowsInput& input) {
  const std::string f = wantedWater(input);
  if (f == "any") return {};
  const bool has_current = input.currentExtrema.size() >= 2;

  std::vector<SpotWindow> windows;
  if (isRunTide(f) && has_current) windows = currentRunWindows(input, f);
  if (windows.empty() && isRunTide(f) && input.tideExtrema.size() >= 2) {
    windows = tideRunWindows(input, f);
  }
  if (windows.empty() && (f == "high" || f == "low")) windows = slackWindows(input, f);

  const std::vector<LightWindow> lights = lightWindows(input);
  joinLight(windows, lights, input, has_current ? "current" : "tide");
  std::erase_if(windows, [](const SpotWindow& w) { return w.end - w.start < kShortestWindow; });

  const SpeciesFit fit = speciesFit(input);
  for (SpotWindow& window : windows) scoreWindow(window, input, lights, fit);
  std::stable_sort(windows.begin(), windows.end(),
                   [](const SpotWindow& a, const SpotWindow& b) { return a.start < b.start; });
  return windows;
}

std::optional<SpotWindow> nextSpotWindow(const std::vector<SpotWindow>& windows, Instant now) {
  for (const SpotWindow& window : windows) {
    if (window.end > now) return window;
  }
  return std::nullopt;
}

void to_json(core::Json& out, const SpotWindow& window) {
  out = core::Json::object();
  out["start"] = core::isoText(window.start);
  out["end"] = core::isoText(window.end);
  out["label"] = window.label;
  out["source"] = window.source;
  if (window.peak_kt) out["peak_kt"] = *window.peak_kt;
  if (window.light) out["light"] = true;
  out["score"] = window.score;
  out["rank"] = window.rank;
  out["notes"] = window.notes;
  if (window.speciesFit) out["speciesFit"] = *window.speciesFit;
}

}  // namespace tarrowind::intel
