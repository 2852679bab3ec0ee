// Current state by cosine interpolation of the signed velocity between events, run searches in
// 10-minute steps, the flow lane, the tide-movement stand-in, compass words and set-and-lee.
#include "model/currents.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/geo.hpp"
#include "model/tide_curve.hpp"

namespace tarrowind::model {
namespace {

constexpr double kSlackBelowKt = 0.15;
constexpr Instant kSearchStep = 10 * core::kMsPerMinute;
constexpr double kRunKeepsShare = 0.4;

constexpr std::array<std::string_view, 8> kCompassWords = {
    "north", "northeast", "east", "southeast", "south", "southwest", "west", "northwest"};
constexpr std::array<std::string_view, 8> kCompassShort = {"n", "ne", "e", "se",
                                                           "s", "sw", "w", "nw"};

std::vector<CurrentPrediction> sortedByTime(const std::vector<CurrentPrediction>& predictions) {
  std::vector<CurrentPrediction> sorted = predictions;
  std::stable_sort(
      sorted.begin(), sorted.end(),
      [](const CurrentPrediction& a, const CurrentPrediction& b) { return a.time < b.time; });
  return sorted;
}

double cosineStep(double f) { return (1 - std::cos(core::kPi * f)) / 2; }

std::string labelFor(double speed_kt, double relative) {
  if (speed_kt < kSlackBelowKt) return "slack";
  if (relative < 0.35) return "easing";
  if (relative < 0.75) return "moving";
  return "ripping";
}

// The state on a list already sorted by time.
std::optional<CurrentState> stateOnSorted(const std::vector<CurrentPrediction>& sorted,
                                          Instant at) {
  if (sorted.size() < 2 || at < sorted.front().time || at > sorted.back().time) return std::nullopt;

  double reference = kSlackBelowKt;
  for (const CurrentPrediction& p : sorted)
    reference = std::max(reference, std::abs(p.velocity_kt));

  std::size_t i = 0;
  while (i + 1 < sorted.size() && sorted[i + 1].time <= at) ++i;
  const CurrentPrediction& a = sorted[i];
  const CurrentPrediction& b = i + 1 < sorted.size() ? sorted[i + 1] : a;

  double speed = 0;
  std::string direction;
  if (a.time == b.time) {
    speed = std::abs(a.velocity_kt);
    direction = a.type;
  } else {
    const double f = static_cast<double>(at - a.time) / static_cast<double>(b.time - a.time);
    speed = std::abs(a.velocity_kt + (b.velocity_kt - a.velocity_kt) * cosineStep(f));
    direction = a.type == "slack" ? b.type : a.type;
  }
  if (speed < kSlackBelowKt) direction = "slack";
  const double relative = std::min(1.0, speed / reference);
  return CurrentState{speed, direction, relative, labelFor(speed, relative)};
}

// The speed at `at` when the water runs the wanted way, else 0.
double speedInDirection(const std::vector<CurrentPrediction>& sorted, std::string_view direction,
                        Instant at) {
  const auto state = stateOnSorted(sorted, at);
  return state && state->direction == direction ? state->speed_kt : 0;
}

double reduce360(double degrees) {
  const double r = std::fmod(degrees, 360.0);
  return r < 0 ? r + 360.0 : r;
}

std::size_t compassIndex(double degrees) {
  return static_cast<std::size_t>(std::floor(reduce360(degrees) / 45 + 0.5)) % 8;
}

bool favoursSetAndLee(std::string_view spotType, std::string_view markKind) {
  if (spotType == "jetty") return true;
  constexpr std::array<std::string_view, 5> kMarks = {"bar", "oyster", "bridge", "dock",
                                                      "oyster-bar"};
  return std::find(kMarks.begin(), kMarks.end(), markKind) != kMarks.end();
}

std::string minutesText(int minutes) {
  if (minutes < 60) return std::to_string(minutes) + " min";
  return std::to_string(minutes / 60) + "h " + std::to_string(minutes % 60) + "m";
}

}  // namespace

std::optional<CurrentState> currentAt(const std::vector<CurrentPrediction>& predictions,
                                      Instant at) {
  if (predictions.size() < 2) return std::nullopt;
  return stateOnSorted(sortedByTime(predictions), at);
}

std::optional<NextCurrentEvent> nextCurrentEvent(const std::vector<CurrentPrediction>& predictions,
                                                 Instant now) {
  for (const CurrentPrediction& p : sortedByTime(predictions)) {
    if (p.time <= now) continue;
    const double minutes = static_cast<double>(p.time - now) / core::kMsPerMinute;
    return NextCurrentEvent{p.type, p.time, static_cast<int>(std::floor(minutes + 0.5)),
                            std::abs(p.velocity_kt)};
  }
  return std::nullopt;
}

std::optional<std::string> currentEventText(const std::optional<NextCurrentEvent>& event) {
  if (!event) return std::nullopt;
  const std::string when = minutesText(event->minutes);
  if (event->type == "slack") return "slack water in " + when;
  return event->type + " peaks in " + when;
}

std::optional<RunWindow> currentRunWindow(std::string_view preferredTide,
                                          const std::vector<CurrentPrediction>& predictions,
                                          const RunWindowOptions& options) {
  if (preferredTide == "any" || predictions.size() < 2) return std::nullopt;
  const std::string direction = preferredTide == "incoming" ? "flood" : "ebb";
  const std::vector<CurrentPrediction> sorted = sortedByTime(predictions);

  const CurrentPrediction* peak = nullptr;
  for (const CurrentPrediction& p : sorted) {
    if (p.type != direction || p.time < options.from || p.time > options.to) continue;
    if (!peak || std::abs(p.velocity_kt) > std::abs(peak->velocity_kt)) peak = &p;
  }
  if (!peak || peak->velocity_kt == 0) return std::nullopt;

  const double peak_kt = std::abs(peak->velocity_kt);
  const double limit = peak_kt * options.threshold;
  const auto holds = [&](Instant t) { return speedInDirection(sorted, direction, t) >= limit; };
  Instant start = peak->time;
  while (start - kSearchStep >= options.from && holds(start - kSearchStep)) start -= kSearchStep;
  Instant end = peak->time;
  while (end + kSearchStep <= options.to && holds(end + kSearchStep)) end += kSearchStep;

  if (end <= start) return std::nullopt;
  return RunWindow{start, end, direction, peak_kt};
}

std::vector<CurrentRun> findCurrentRuns(const std::vector<CurrentPrediction>& predictions,
                                        std::string_view direction, Instant from, Instant to) {
  struct Sample {
    Instant time;
    double speed_kt;
  };
  const std::vector<CurrentPrediction> sorted = sortedByTime(predictions);

  // Consecutive samples with the water running the wanted way.
  std::vector<std::vector<Sample>> groups;
  bool running = false;
  for (Instant t = from; t <= to; t += kSearchStep) {
    const double speed = speedInDirection(sorted, direction, t);
    if (speed > 0) {
      if (!running) groups.emplace_back();
      groups.back().push_back({t, speed});
    }
    running = speed > 0;
  }

  std::vector<CurrentRun> runs;
  for (const auto& group : groups) {
    double peak = 0;
    for (const Sample& s : group) peak = std::max(peak, s.speed_kt);
    if (peak == 0) continue;
    std::optional<Instant> start;
    Instant end = 0;
    for (const Sample& s : group) {
      if (s.speed_kt < kRunKeepsShare * peak) continue;
      if (!start) start = s.time;
      end = s.time;
    }
    if (start && end > *start) runs.push_back({*start, end, peak});
  }
  return runs;
}

TideMovement tideMovement(const std::vector<TideExtreme>& extremes, Instant at) {
  std::vector<TideExtreme> sorted = extremes;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const TideExtreme& a, const TideExtreme& b) { return a.time < b.time; });
  for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
    const TideExtreme& a = sorted[i];
    const TideExtreme& b = sorted[i + 1];
    if (at < a.time || at > b.time) continue;
    const double position =
        b.time == a.time
            ? 0
            : std::clamp(static_cast<double>(at - a.time) / static_cast<double>(b.time - a.time),
                         0.0, 1.0);
    const double strength =
        std::sin(core::kPi * position) * std::min(1.0, std::abs(b.height_ft - a.height_ft) / 1.2);
    const std::string label = strength < 0.25 ? "slack" : strength < 0.65 ? "moderate" : "strong";
    return {strength, label, b.type == "H" ? "incoming" : "outgoing"};
  }
  return {0, "slack", "slack"};
}

FlowLane flowLane(const std::vector<CurrentPrediction>& predictions, Instant from, Instant to) {
  FlowLane lane;
  if (to <= from || predictions.size() < 2) return lane;
  const std::vector<CurrentPrediction> sorted = sortedByTime(predictions);
  const auto position = [&](Instant t) {
    return static_cast<double>(t - from) / static_cast<double>(to - from);
  };

  for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
    const CurrentPrediction& a = sorted[i];
    const CurrentPrediction& b = sorted[i + 1];
    if (position(b.time) <= 0 || position(a.time) >= 1) continue;
    const CurrentPrediction* event = b.type != "slack" ? &b : a.type != "slack" ? &a : nullptr;
    lane.runs.push_back({std::max(0.0, position(a.time)), std::min(1.0, position(b.time)),
                         event ? event->type : "slack", event ? std::abs(event->velocity_kt) : 0});
  }
  for (const CurrentPrediction& p : sorted) {
    const double at = position(p.time);
    if (at < 0 || at > 1) continue;
    if (p.type == "slack") {
      lane.slacks.push_back({at, p.time});
    } else {
      lane.peaks.push_back({at, p.time, p.type, std::abs(p.velocity_kt)});
    }
  }
  return lane;
}

double runOpacity(double peak_kt) {
  return roundTo(0.22 + 0.58 * std::clamp(peak_kt / 2, 0.0, 1.0), 2);
}

std::string_view compassWord(double degrees) { return kCompassWords[compassIndex(degrees)]; }

std::string_view compassShort(double degrees) { return kCompassShort[compassIndex(degrees)]; }

std::optional<SetAndLee> setAndLee(std::string_view run, const SetDirections& set,
                                   std::string_view spotType, std::string_view markKind) {
  const std::optional<double> toward = run == "flood" ? set.floodDir
                                       : run == "ebb" ? set.ebbDir
                                                      : std::nullopt;
  if (!toward || !favoursSetAndLee(spotType, markKind)) return std::nullopt;

  const double t = reduce360(*toward);
  const double opposite = reduce360(t + 180);
  const bool jetty = spotType == "jetty";
  SetAndLee advice;
  advice.setToward = t;
  advice.workBearing = jetty ? opposite : t;
  advice.workSide = std::string(compassWord(advice.workBearing));
  advice.castFrom = std::string(compassWord(opposite));
  const std::string opening =
      "The " + std::string(run) + " is setting " + std::string(compassWord(t)) + ", so ";
  advice.line = jetty ? opening + "the water piles against the " + advice.workSide +
                            " wall and pins bait on it. Work that side and let the lure swing "
                            "along the rock."
                      : opening + "fish sit in the lee on the " + advice.workSide +
                            " side facing into it. Cast from the " + advice.castFrom +
                            " and bring the lure down-current to them.";
  return advice;
}

void to_json(core::Json& out, const CurrentState& state) {
  out = {{"speed_kt", state.speed_kt},
         {"direction", state.direction},
         {"relative", state.relative},
         {"label", state.label}};
}

void to_json(core::Json& out, const NextCurrentEvent& event) {
  out = {{"type", event.type},
         {"at", core::isoText(event.at)},
         {"minutes", event.minutes},
         {"velocity_kt", event.velocity_kt}};
}

void to_json(core::Json& out, const RunWindow& window) {
  out = {{"start", core::isoText(window.start)},
         {"end", core::isoText(window.end)},
         {"direction", window.direction},
         {"peak_kt", window.peak_kt}};
}

void to_json(core::Json& out, const CurrentRun& run) {
  out = {{"start", core::isoText(run.start)},
         {"end", core::isoText(run.end)},
         {"peak_kt", run.peak_kt}};
}

void to_json(core::Json& out, const TideMovement& movement) {
  out = {{"strength", movement.strength},
         {"label", movement.label},
         {"direction", movement.direction}};
}

void to_json(core::Json& out, const LaneRun& run) {
  out = {
      {"from", run.from}, {"to", run.to}, {"direction", run.direction}, {"peak_kt", run.peak_kt}};
}

void to_json(core::Json& out, const LaneSlack& slack) {
  out = {{"at", slack.at}, {"time", core::isoText(slack.time)}};
}

void to_json(core::Json& out, const LanePeak& peak) {
  out = {{"at", peak.at},
         {"time", core::isoText(peak.time)},
         {"direction", peak.direction},
         {"speed_kt", peak.speed_kt}};
}

void to_json(core::Json& out, const FlowLane& lane) {
  out = {{"runs", lane.runs}, {"slacks", lane.slacks}, {"peaks", lane.peaks}};
}

void to_json(core::Json& out, const SetDirections& set) {
  out = {{"floodDir", set.floodDir ? core::Json(*set.floodDir) : core::Json(nullptr)},
         {"ebbDir", set.ebbDir ? core::Json(*set.ebbDir) : core::Json(nullptr)}};
}

void to_json(core::Json& out, const SetAndLee& advice) {
  out = {{"setToward", advice.setToward},
         {"workSide", advice.workSide},
         {"workBearing", advice.workBearing},
         {"castFrom", advice.castFrom},
         {"line", advice.line}};
}

}  // namespace tarrowind::model
