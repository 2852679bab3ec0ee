// Solunar periods of a local day: the moon's phase, illumination and 1-to-5 rating, its rise,
// set, transit and underfoot, the two major and two minor feeding periods hung on them, and
// whether an instant falls inside one.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/instant.hpp"
#include "core/json.hpp"

namespace tarrowind::model {

using core::Instant;

struct Period {
  Instant start = 0;
  Instant end = 0;
};

struct SolunarDay {
  std::string moon_phase;
  double illumination_pct = 0;
  int rating = 1;
  Instant moonrise = 0;
  Instant moonset = 0;
  Instant moon_transit = 0;
  Instant moon_underfoot = 0;
  std::array<Period, 2> major_periods{};  // around transit, then underfoot
  std::array<Period, 2> minor_periods{};  // around moonrise, then moonset
};

struct SolunarOptions {
  Instant date = 0;  // the instant the phase describes; its local day is the day searched
  int tzOffsetHours = -5;
  std::optional<double> lat;
  std::optional<double> lon;
};

SolunarDay solunarDay(const SolunarOptions& options);

// 1 + 4 × |2 × illumination − 1|, rounded half up: 5 at new and full moon, 1 at the quarters.
int solunarRating(double illumination_pct);

// "major", "minor" or "none"; both ends of a period count as inside.
std::string_view solunarWindowAt(const SolunarDay& solunar, Instant at);

struct SolunarWindow {
  std::string_view kind;  // "major" or "minor"
  Instant end = 0;
};
// The first period holding the instant, majors first; nothing when none does.
std::optional<SolunarWindow> solunarWindowNow(const SolunarDay& solunar, Instant at);

void to_json(core::Json& out, const Period& period);
void to_json(core::Json& out, const SolunarDay& day);

}  // namespace tarrowind::model
