// The big-trout read and its spot notes.
#include "intel/trophy.hpp"

#include <algorithm>
#include <array>

#include "intel/rounding.hpp"
#include "intel/trophy_craft.hpp"
#include "model/local_clock.hpp"

namespace tarrowind::intel {
namespace {

constexpr Instant kHour = core::kMsPerHour;
constexpr Instant kMinute = core::kMsPerMinute;

struct RegimeText {
  std::string_view regime;
  std::string_view line;  // follows "{t}F"
  std::string_view where;
  std::string_view how;
  std::string_view spot_sentence;
};

constexpr std::array<RegimeText, 8> kRegimeTexts = {{
    {"spring-shallow", "F in the pre-spawn: the big females are shallow and feeding hard.",
     "Shallow grass and the pothole edges, oyster bars, and mangrove shorelines with deep water "
     "alongside; they are up on the flat, not in the hole.",
     "A big walking topwater at first light, then a 5 to 6 inch jerkbait or paddletail; a "
     "free-lined 4 to 6 inch mullet. Long casts, slow retrieves, long pauses.",
     "Pre-spawn: the big females are up shallow here."},
    {"prime", "F, inside the 68 to 78 feeding band.",
     "Pothole edges on the grass, drop-offs, docks and bridges: current bringing bait past cover, "
     "deep water to fall back to.",
     "Big baits, slow: a 4 to 6 inch mullet or a 5 inch pinfish, 5 to 6 inch plastics, a "
     "suspending twitchbait worked with long pauses.",
     ""},
    {"fall-feed", "F and cooling with the mullet moving: the fall feed is on.",
     "Wherever the mullet are: the edges of the schools along the beaches, the passes and creek "
     "mouths, and the pothole edges the bait crosses.",
     "Match the mullet: a 4 to 6 inch live one free-lined, a big walking topwater, or a 5 to 6 "
     "inch paddletail swum through the school's edge.",
     "With the mullet moving, fish the bait, not the structure."},
    {"summer-heat", "F, over 78: big trout feed early and late and sit in cooler depth between.",
     "The edges of sand potholes on the grass at first light, the deeper grass edges and "
     "drop-offs once the sun is up, and a lighted dock after dark.",
     "A large topwater in the low light, then a 5 to 6 inch plastic or a suspending twitchbait on "
     "the deep edge; a big pinfish or mullet under a cork on the pothole edge. Slow.",
     "In this heat, first light and the deep edge only."},
    {"heat-shutdown", "F: at 88 and over the bite is off.",
     "If you go, the deepest, coolest water with current, in the dark: a lighted dock on a moving "
     "tide, or the first minutes of light.",
     "One big bait, dead slow, and do not expect much. The next cool night or rain is the real "
     "signal.",
     "At this temperature nothing here is feeding by day."},
    {"winter-deep",
     "F, under 68: the big fish of the year are on the deep grass and in the holes, feeding "
     "slower and later in the day.",
     "The deep grass flats in 4 to 8 ft and their edges; in the coldest weeks the canals, dredge "
     "holes, river mouths and deep docks where they school in the warmer water, then the dark "
     "shallows beside them once the afternoon sun has been on them.",
     "Slow everything down: a suspending twitchbait with long pauses, a soft plastic crawled on a "
     "light jighead over the deep grass, a jig worked through the hole. Afternoon over morning.",
     "In cold water, the deep hole first and the dark shallows next to it in the afternoon."},
    {"cold-selective",
     "F, low 50s: the fish are stacked in the deepest, warmest water and highly selective; the "
     "afternoon sun on dark bottom is the one window.",
     "The darkest bottom next to the deepest water: mud flats and canal edges the sun can heat, "
     "and the holes beside them.",
     "The slowest presentation you own, in the warmest hours: a suspending bait barely twitched, "
     "or a jig dead-sticked. A few fish, but the biggest of the year.",
     "Low 50s: the darkest bottom beside the deepest water, in the warmest hours."},
    {"lethal-cold", "F: under 48 is a survival temperature for seatrout, not a feeding one.",
     "Leave them be; they are stacked in the deepest water there is.",
     "Wait for the water to climb back past 50 and fish the first warm afternoons on the dark "
     "shallows.",
     "Under 48F: leave them."},
}};

struct SpotSentence {
  std::string_view type;
  std::string_view sentence;
};

constexpr std::array<SpotSentence, 12> kSpotSentences = {{
    {"flat",
     "Grass flat: work the sand pothole edges and the drop to deeper water, and the fish is up on "
     "the flat only when the temperature lets it."},
    {"deep-hole",
     "Deep hole: the water a big trout falls back to; fish the edge where it meets the flat, and "
     "the hole itself when it is cold or hot."},
    {"dock",
     "Dock with deep water: a gator stakes out structure like this and comes back to it; the "
     "shadow line after dark, the down-current side by day."},
    {"bridge",
     "Bridge: current past the pilings, deep water under it, lights at night; a big trout's kind "
     "of structure."},
    {"oyster-bar",
     "Oyster bar: hard bottom with bait pushed over it on the current; fish the down-current edge "
     "and the drop beside it."},
    {"mangrove-edge",
     "Mangrove shoreline: gator water only where deep water lies alongside it; otherwise a "
     "small-fish bank."},
    {"creek-mouth",
     "Creek mouth: a bait funnel on the outgoing, and the warm-water refuge a big trout uses in "
     "winter."},
    {"pass",
     "Pass: the current is too much for a trout to hold in; the flats and docks just inside it on "
     "the first hours of the tide are the water."},
    {"inlet",
     "Inlet: not a trout's water in itself; the grass and docks just inside, on the first hours "
     "of the tide."},
    {"jetty",
     "Jetty: the eddy on the down-current side holds bait and the odd big trout, but the flats "
     "behind it fish better."},
    {"beach",
     "Beach trough: on the mullet run the edge of the schools; otherwise not a trout's water."},
    {"reef", "Nearshore reef: not seatrout water."},
}};

const RegimeText& textsOf(std::string_view regime) {
  for (const RegimeText& t : kRegimeTexts) {
    if (t.regime == regime) return t;
  }
  return kRegimeTexts[1];  // "prime"
}

bool isCold(std::string_view regime) {
  return regime == "winter-deep" || regime == "cold-selective";
}
bool isHot(std::string_view regime) { return regime == "summer-heat" || regime == "heat-shutdown"; }

double temperatureCurve(double w) {
  if (w < 48) return 0.05;
  if (w < 54) return 0.35;
  if (w < 60) return 0.55;
  if (w < 68) return 0.75;
  if (w <= 78) return 1;
  if (w < 85) return 0.6;
  if (w < 88) return 0.35;
  return 0.1;
}

double seasonWeight(std::string_view season) {
  if (season == "peak") return 1;
  if (season == "medium") return 0.75;
  if (season == "low") return 0.45;
  return 0.1;
}

struct FrontEffect {
  double multiplier;
  std::string_view phrase;
};

FrontEffect frontEffect(std::string_view stage) {
  if (stage == "before-front") return {1.15, "front coming: they feed hard ahead of it"};
  if (stage == "during-front") return {0.5, "front passing: deep, selective, slow"};
  if (stage == "day-1-after") return {0.65, "day after the front: still deep, starting to eat"};
  if (stage == "day-2-after") return {0.9, "two days behind the front: coming back up"};
  if (stage == "day-3-after") return {1.05, "three days behind the front: back to normal"};
  return {1, ""};
}

bool overlaps(const model::Period& p, Instant start, Instant end) {
  return p.start < end && start < p.end;
}

TrophyWindow window(std::string name, Instant start, Instant end, double base,
                    std::string_view where, std::string_view how) {
  TrophyWindow w;
  w.name = std::move(name);
  w.start = start;
  w.end = end;
  w.rank = base;
  w.where = where;
  w.how = how;
  return w;
}

std::vector<TrophyWindow> baseWindows(const TrophyInput& in, std::string_view regime,
                                      const RegimeText& texts) {
  std::vector<TrophyWindow> windows;
  if (regime == "lethal-cold") return windows;
  const bool cold = isCold(regime);
  const bool hot = isHot(regime);
  const model::SunTimes& sun = in.sun;

  if (sun.sunrise) {
    TrophyWindow dawn =
        window("dawn", *sun.sunrise - kHour, *sun.sunrise + 3 * kHour,
               cold || regime == "heat-shutdown" ? 2 : 3,
               hot    ? "the edges of sand potholes on the grass, before the sun is on the water"
               : cold ? "the deep hole or channel; the shallows are at their coldest"
                      : texts.where,
               cold ? "slow, deep: a jig or a suspending bait barely moved"
                    : "a big walking topwater first, then a 5 to 6 inch plastic or a live mullet");
    if (sun.firstLight) dawn.marks.push_back({"first light", *sun.firstLight});
    dawn.marks.push_back({"sunrise", *sun.sunrise});
    if (cold) dawn.notes.push_back("cold morning, fish deep and slow");
    windows.push_back(std::move(dawn));
  }
  if (cold) {
    const Instant midnight = model::localDayStart(model::localDate(in.now, in.zone), in.zone);
    TrophyWindow warm_up = window(
        "afternoon warm-up", midnight + 12 * kHour, midnight + 16 * kHour, 4,
        "dark mud or grass shallows next to the deep hole, channel or canal the fish sat in all "
        "morning",
        "slow: a suspending twitchbait with long pauses, or a soft plastic crawled on a light "
        "jighead");
    warm_up.notes.push_back("sun on the dark bottom");
    windows.push_back(std::move(warm_up));
  }
  if (sun.sunset) {
    const Instant last = sun.lastLight.value_or(*sun.sunset + 30 * kMinute);
    TrophyWindow dusk = window(
        "dusk", *sun.sunset - kHour, last + 30 * kMinute, cold ? 2.5 : 3,
        hot ? "the deeper grass edges and drop-offs as the light goes, then the pothole edges"
            : texts.where,
        hot ? "a suspending twitchbait or big plastic on the edge, a topwater once the light is "
              "off the water"
            : "a big topwater, then a 5 to 6 inch plastic worked slow");
    dusk.marks.push_back({"sunset", *sun.sunset});
    if (sun.lastLight) dusk.marks.push_back({"last light", *sun.lastLight});
    windows.push_back(std::move(dusk));
    if (!cold) {
      windows.push_back(window(
          "night, lighted docks", last + 30 * kMinute, last + 3 * kHour + 30 * kMinute,
          hot ? 3 : 2.5,
          "the shadow line of a lighted dock or bridge with current running past it and deep "
          "water beside it",
          "a 4 to 6 inch mullet or a big plastic swum along the edge of the light, slowly"));
    }
  }
  return windows;
}

void rankWindow(TrophyWindow& w, const TrophyInput& in, std::string_view regime,
                std::string_view front) {
  const auto& majors = in.solunar.major_periods;
  const auto& minors = in.solunar.minor_periods;
  const auto major = std::find_if(majors.begin(), majors.end(), [&](const model::Period& p) {
    return overlaps(p, w.start, w.end);
  });
  if (major != majors.end()) {
    w.rank += 1;
    w.notes.push_back("major feed " + model::clockText(major->start, in.zone) + " to " +
                      model::clockText(major->end, in.zone));
  } else if (std::any_of(minors.begin(), minors.end(),
                         [&](const model::Period& p) { return overlaps(p, w.start, w.end); })) {
    w.rank += 0.5;
    w.notes.push_back("minor feed");
  }

  const TideTurn* first_turn = nullptr;
  for (const TideTurn& turn : in.turns) {
    if (turn.t < w.start - kHour || turn.t > w.end) continue;
    if (!first_turn || turn.t < first_turn->t) first_turn = &turn;
  }
  if (first_turn) {
    w.rank += 0.5;
    w.notes.push_back(first_turn->label + " " + model::clockText(first_turn->t, in.zone) +
                      ": the first hours after the turn");
  }

  const bool spawning = in.spawn == "peak" || in.spawn == "active";
  const bool fresh_front = front == "during-front" || front == "day-1-after";
  if (w.name == "dusk" && spawning) {
    w.rank += 0.5;
    w.notes.push_back("spawning females on the deep grass edges");
  }
  if (w.name == "afternoon warm-up" && fresh_front) {
    w.rank -= 1;
    w.notes.push_back("front too fresh: stay on the deep water");
  }
  if (w.name == "dawn" && fresh_front) w.rank -= 0.5;
  if (front == "before-front") w.rank += 0.5;
  if (regime == "heat-shutdown" || in.season == "none") w.rank = std::min(w.rank, 2.0);
  w.rank = std::clamp(w.rank, 1.0, 5.0);
  w.score = roundedScore(w.rank);
}

}  // namespace

std::string_view trophyRegime(double w, std::string_view month) {
  if (w < 48) return "lethal-cold";
  if (w < 54) return "cold-selective";
  if (w < 68) return "winter-deep";
  if (w >= 88) return "heat-shutdown";
  if (w > 78) return "summer-heat";
  if (month == "mar" || month == "apr" || month == "may") return "spring-shallow";
  if (month == "oct" || month == "nov") return "fall-feed";
  return "prime";
}

TrophyRead trophyRead(const TrophyInput& in) {
  const double w = in.water_temp_f;
  const std::string_view regime = trophyRegime(w, in.month);
  const RegimeText& texts = textsOf(regime);

  TrophyRead read;
  read.regime = regime;
  read.regimeLine = std::to_string(roundHalfUp(w)) + std::string(texts.line);
  read.where = texts.where;
  read.how = texts.how;
  const std::span<const std::string> craft = trophyCraft(regime);
  read.craft.assign(craft.begin(), craft.end());

  // Above 75 F a front barely moves a big trout; the stage is ignored.
  const std::string_view front = w < 75 ? std::string_view(in.cold_front_stage) : "no-front";
  const FrontEffect effect = frontEffect(front);

  double bonus = 0;
  read.reasons.push_back(read.regimeLine);
  if (in.season == "peak") read.reasons.push_back("peak of the big-fish calendar");
  if (in.season == "low") read.reasons.push_back("off the big-fish calendar");
  if (in.season == "none") read.reasons.push_back("out of season");
  if (!effect.phrase.empty()) read.reasons.emplace_back(effect.phrase);
  if (in.mullet == "peak") {
    bonus += 0.1;
    read.reasons.push_back("mullet run peaking: the biggest meal of the year is moving");
  } else if (in.mullet == "on") {
    bonus += 0.05;
    read.reasons.push_back("mullet showing");
  }
  if (in.spawn == "peak" || in.spawn == "active") {
    bonus += 0.05;
    read.reasons.push_back("spawn on: the big females stage on the deep grass edges at dusk");
  }
  if (in.moon_phase == "new" || in.moon_phase == "full") {
    bonus += 0.05;
    read.reasons.push_back("spring tides: the water moves, either way");
  }
  if (in.baro_trend == "falling" && regime != "heat-shutdown") {
    bonus += 0.05;
    read.reasons.push_back("falling barometer");
  }
  if (isCold(regime) && in.water_temp_change_f && *in.water_temp_change_f >= 1) {
    bonus += 0.05;
    read.reasons.push_back("water warming: the shallows will fish");
  }
  read.rank = std::clamp(temperatureCurve(w) * seasonWeight(in.season) * effect.multiplier + bonus,
                         0.0, 1.0);
  read.score = roundedScore(1 + 4 * read.rank);

  read.windows = baseWindows(in, regime, texts);
  for (TrophyWindow& window : read.windows) rankWindow(window, in, regime, front);
  std::stable_sort(read.windows.begin(), read.windows.end(),
                   [](const TrophyWindow& a, const TrophyWindow& b) { return a.start < b.start; });

  read.headline = "Gator trout " + std::to_string(read.score) + "/5. " + read.regimeLine;
  const TrophyWindow* best = nullptr;
  for (const TrophyWindow& window : read.windows) {
    if (!best || window.rank > best->rank ||
        (window.rank == best->rank && window.start < best->start)) {
      best = &window;
    }
  }
  if (best) {
    read.headline += " Best shot: " + best->name + ", " + model::clockText(best->start, in.zone) +
                     " to " + model::clockText(best->end, in.zone) + ".";
  }
  return read;
}

std::string trophySpotNote(std::string_view spotType, const std::optional<std::string>& bottom,
                           std::string_view regime) {
  std::string note =
      "Not a spot type the big-trout model knows; judge it by deep water beside cover and current "
      "past it.";
  for (const SpotSentence& s : kSpotSentences) {
    if (s.type == spotType) note = s.sentence;
  }
  if (spotType == "flat" && bottom && *bottom != "grass") {
    note += " Not grass, so fewer potholes to hold one.";
  }
  for (const RegimeText& t : kRegimeTexts) {
    if (t.regime == regime && !t.spot_sentence.empty()) {
      note += " ";
      note += t.spot_sentence;
    }
  }
  return note;
}

void to_json(core::Json& out, const TrophyMark& mark) {
  out = {{"label", mark.label}, {"at", core::isoText(mark.at)}};
}

void to_json(core::Json& out, const TrophyWindow& w) {
  out = {{"start", core::isoText(w.start)},
         {"end", core::isoText(w.end)},
         {"name", w.name},
         {"marks", w.marks},
         {"score", w.score},
         {"rank", w.rank},
         {"notes", w.notes},
         {"where", w.where},
         {"how", w.how}};
}

void to_json(core::Json& out, const TrophyRead& read) {
  out = {{"regime", read.regime},   {"regimeLine", read.regimeLine}, {"where", read.where},
         {"how", read.how},         {"score", read.score},           {"rank", read.rank},
         {"reasons", read.reasons}, {"windows", read.windows},       {"headline", read.headline},
         {"craft", read.craft}};
}

}  // namespace tarrowind::intel
