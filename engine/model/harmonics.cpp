// Schureman's astronomical arguments, node factors and equilibrium arguments for the 37 standard
// NOAA constituents, and the evaluation and root finding of a prepared harmonic series.
#include "model/harmonics.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "core/geo.hpp"

namespace tarrowind::model {
namespace {

using core::degreesToRadians;
using core::radiansToDegrees;

// The basic node-factor families; compound constituents combine them.
enum class Node { None, M2, O1, K1, K2, J1, OO1, Mm, Mf, M3, M1, L2, Count };

struct NodePart {
  Node node;
  int power;  // f multiplies |power| times; u adds power times
};

struct ConstituentDef {
  std::string_view name;
  // V = T·T + s·s + h·h + p·p + p1·p1 + offset (degrees).
  int t, s, h, p, p1;
  double offset_deg;
  std::array<NodePart, 2> nodes;
};

constexpr NodePart kNoNode{Node::None, 0};

// Schureman (1958), Table 2, with the compound constituents (MSF = S2 - M2 among them) built
// from their components.
constexpr std::array<ConstituentDef, 37> kConstituents = {{
    {"SA", 0, 0, 1, 0, 0, 0, {kNoNode, kNoNode}},
    {"SSA", 0, 0, 2, 0, 0, 0, {kNoNode, kNoNode}},
    {"MM", 0, 1, 0, -1, 0, 0, {NodePart{Node::Mm, 1}, kNoNode}},
    {"MSF", 0, 2, -2, 0, 0, 0, {NodePart{Node::M2, -1}, kNoNode}},
    {"MF", 0, 2, 0, 0, 0, 0, {NodePart{Node::Mf, 1}, kNoNode}},
    {"2Q1", 1, -4, 1, 2, 0, 90, {NodePart{Node::O1, 1}, kNoNode}},
    {"Q1", 1, -3, 1, 1, 0, 90, {NodePart{Node::O1, 1}, kNoNode}},
    {"RHO", 1, -3, 3, -1, 0, 90, {NodePart{Node::O1, 1}, kNoNode}},
    {"O1", 1, -2, 1, 0, 0, 90, {NodePart{Node::O1, 1}, kNoNode}},
    {"M1", 1, -1, 1, 1, 0, -90, {NodePart{Node::M1, 1}, kNoNode}},
    {"P1", 1, 0, -1, 0, 0, 90, {kNoNode, kNoNode}},
    {"S1", 1, 0, 0, 0, 0, 0, {kNoNode, kNoNode}},
    {"K1", 1, 0, 1, 0, 0, -90, {NodePart{Node::K1, 1}, kNoNode}},
    {"J1", 1, 1, 1, -1, 0, -90, {NodePart{Node::J1, 1}, kNoNode}},
    {"OO1", 1, 2, 1, 0, 0, -90, {NodePart{Node::OO1, 1}, kNoNode}},
    {"2N2", 2, -4, 2, 2, 0, 0, {NodePart{Node::M2, 1}, kNoNode}},
    {"MU2", 2, -4, 4, 0, 0, 0, {NodePart{Node::M2, 1}, kNoNode}},
    {"N2", 2, -3, 2, 1, 0, 0, {NodePart{Node::M2, 1}, kNoNode}},
    {"NU2", 2, -3, 4, -1, 0, 0, {NodePart{Node::M2, 1}, kNoNode}},
    {"M2", 2, -2, 2, 0, 0, 0, {NodePart{Node::M2, 1}, kNoNode}},
    {"LAM2", 2, -1, 0, 1, 0, 180, {NodePart{Node::M2, 1}, kNoNode}},
    {"L2", 2, -1, 2, -1, 0, 180, {NodePart{Node::L2, 1}, kNoNode}},
    {"T2", 2, 0, -1, 0, 1, 0, {kNoNode, kNoNode}},
    {"S2", 2, 0, 0, 0, 0, 0, {kNoNode, kNoNode}},
    {"R2", 2, 0, 1, 0, -1, 180, {kNoNode, kNoNode}},
    {"K2", 2, 0, 2, 0, 0, 0, {NodePart{Node::K2, 1}, kNoNode}},
    {"2SM2", 2, 2, -2, 0, 0, 0, {NodePart{Node::M2, -1}, kNoNode}},
    {"MK3", 3, -2, 3, 0, 0, -90, {NodePart{Node::M2, 1}, NodePart{Node::K1, 1}}},
    {"M3", 3, -3, 3, 0, 0, 180, {NodePart{Node::M3, 1}, kNoNode}},
    {"2MK3", 3, -4, 3, 0, 0, 90, {NodePart{Node::M2, 2}, NodePart{Node::K1, -1}}},
    {"MN4", 4, -5, 4, 1, 0, 0, {NodePart{Node::M2, 2}, kNoNode}},
    {"M4", 4, -4, 4, 0, 0, 0, {NodePart{Node::M2, 2}, kNoNode}},
    {"MS4", 4, -2, 2, 0, 0, 0, {NodePart{Node::M2, 1}, kNoNode}},
    {"S4", 4, 0, 0, 0, 0, 0, {kNoNode, kNoNode}},
    {"M6", 6, -6, 6, 0, 0, 0, {NodePart{Node::M2, 3}, kNoNode}},
    {"S6", 6, 0, 0, 0, 0, 0, {kNoNode, kNoNode}},
    {"M8", 8, -8, 8, 0, 0, 0, {NodePart{Node::M2, 4}, kNoNode}},
}};

const ConstituentDef* findConstituent(std::string_view name) {
  for (const auto& def : kConstituents) {
    if (def.name == name) return &def;
  }
  return nullptr;
}

double reduce360(double degrees) {
  const double r = std::fmod(degrees, 360.0);
  return r < 0 ? r + 360.0 : r;
}

// Mean longitudes of Schureman's Table 1, degrees, at Julian centuries from 1900 January 0.5.
struct Orbit {
  double s, h, p, n, p1;
};

constexpr double kJulianDay1900 = 2415020.0;
constexpr double kHoursPerCentury = 36525.0 * 24.0;

Orbit orbitAt(Instant at) {
  const double jd = static_cast<double>(at) / 86400000.0 + 2440587.5;
  const double t = (jd - kJulianDay1900) / 36525.0;
  return {
      reduce360(270.434164 + 481267.8831 * t - 0.001133 * t * t + 0.0000019 * t * t * t),
      reduce360(279.696678 + 36000.768925 * t + 0.000303 * t * t),
      reduce360(334.329556 + 4069.034033 * t - 0.010325 * t * t - 0.000012 * t * t * t),
      reduce360(259.183275 - 1934.142008 * t + 0.002078 * t * t + 0.000002 * t * t * t),
      reduce360(281.220844 + 1.719175 * t + 0.000453 * t * t + 0.000003 * t * t * t),
  };
}

// Rates of the mean longitudes in degrees per hour (the linear terms above).
constexpr double kRateT = 15.0;
constexpr double kRateS = 481267.8831 / kHoursPerCentury;
constexpr double kRateH = 36000.768925 / kHoursPerCentury;
constexpr double kRateP = 4069.034033 / kHoursPerCentury;
constexpr double kRateP1 = 1.719175 / kHoursPerCentury;

// Angles of the moon's orbit that the node factors depend on (radians).
struct LunarNode {
  double i;      // inclination of the moon's orbit to the equator, I
  double nu;     // ν
  double xi;     // ξ
  double nu_k1;  // ν′
  double nu_k2;  // 2ν″
  double p;      // P = p − ξ
};

LunarNode lunarNodeAt(Instant at) {
  const Orbit orbit = orbitAt(at);
  const double omega = degreesToRadians(23.452294);  // obliquity of the ecliptic
  const double incl = degreesToRadians(5.145396);    // inclination of the lunar orbit
  const double n = degreesToRadians(orbit.n);

  const double cos_i =
      std::cos(incl) * std::cos(omega) - std::sin(incl) * std::sin(omega) * std::cos(n);
  const double i = std::acos(cos_i);
  // Schureman eqs 12-13 through the half-angle tangents, which keep the quadrants right.
  const double half_n = std::tan(n / 2);
  const double a = std::atan(std::cos((omega - incl) / 2) / std::cos((omega + incl) / 2) * half_n);
  const double b = std::atan(std::sin((omega - incl) / 2) / std::sin((omega + incl) / 2) * half_n);
  const double nu = a - b;
  double xi = n - (a + b);
  xi = std::remainder(xi, 2 * core::kPi);

  const double sin_2i = std::sin(2 * i);
  const double nu_k1 = std::atan2(sin_2i * std::sin(nu), sin_2i * std::cos(nu) + 0.3347);
  const double sin2_i = std::sin(i) * std::sin(i);
  const double nu_k2 = std::atan2(sin2_i * std::sin(2 * nu), sin2_i * std::cos(2 * nu) + 0.0727);
  const double p = degreesToRadians(orbit.p) - xi;
  return {i, nu, xi, nu_k1, nu_k2, p};
}

NodeCorrection basicCorrection(Node node, const LunarNode& ln) {
  const double i = ln.i;
  const double cos_half = std::cos(i / 2);
  const double sin_half = std::sin(i / 2);
  const double sin_i = std::sin(i);
  const auto u = [](double radians) { return radiansToDegrees(radians); };
  switch (node) {
    case Node::M2:
      return {std::pow(cos_half, 4) / 0.9154, u(2 * ln.xi - 2 * ln.nu)};
    case Node::O1:
      return {sin_i * cos_half * cos_half / 0.3800, u(2 * ln.xi - ln.nu)};
    case Node::K1:
      return {std::sqrt(0.8965 * std::pow(std::sin(2 * i), 2) +
                        0.6001 * std::sin(2 * i) * std::cos(ln.nu) + 0.1006),
              u(-ln.nu_k1)};
    case Node::K2:
      return {std::sqrt(19.0444 * std::pow(sin_i, 4) +
                        2.7702 * sin_i * sin_i * std::cos(2 * ln.nu) + 0.0981),
              u(-ln.nu_k2)};
    case Node::J1:
      return {std::sin(2 * i) / 0.7214, u(-ln.nu)};
    case Node::OO1:
      return {sin_i * sin_half * sin_half / 0.01640, u(-2 * ln.xi - ln.nu)};
    case Node::Mm:
      return {(2.0 / 3.0 - sin_i * sin_i) / 0.5021, 0};
    case Node::Mf:
      return {sin_i * sin_i / 0.1578, u(-2 * ln.xi)};
    case Node::M3:
      return {std::pow(cos_half, 6) / 0.8758, u(3 * ln.xi - 3 * ln.nu)};
    case Node::M1: {
      // Schureman eqs 195-207: the M1 term blends two lunar parts through the angle Q. Q is the
      // principal arctangent, as in the published predictions this engine is checked against.
      const double q = std::atan((5 * std::cos(i) - 1) / (7 * std::cos(i) + 1) * std::tan(ln.p));
      const double f_o1 = sin_i * cos_half * cos_half / 0.3800;
      return {f_o1 * std::sqrt(2.310 + 1.435 * std::cos(2 * ln.p)), u(ln.xi - ln.nu + q)};
    }
    case Node::L2: {
      // Schureman eqs 213-215.
      const double tan2 = std::pow(std::tan(i / 2), 2);
      const double inverse_ra = std::sqrt(1 - 12 * tan2 * std::cos(2 * ln.p) + 36 * tan2 * tan2);
      const double r = std::atan2(std::sin(2 * ln.p), 1 / (6 * tan2) - std::cos(2 * ln.p));
      return {std::pow(cos_half, 4) / 0.9154 * inverse_ra, u(2 * ln.xi - 2 * ln.nu - r)};
    }
    case Node::None:
    case Node::Count:
      break;
  }
  return {1, 0};
}

// The basic corrections of every family at one moment, indexed by Node.
using NodeCorrections = std::array<NodeCorrection, static_cast<std::size_t>(Node::Count)>;

NodeCorrections basicCorrections(const LunarNode& ln) {
  NodeCorrections all;
  for (std::size_t k = 0; k < all.size(); ++k) all[k] = basicCorrection(static_cast<Node>(k), ln);
  return all;
}

NodeCorrection correctionFor(const ConstituentDef& def, const NodeCorrections& basics) {
  NodeCorrection total;
  for (const NodePart& part : def.nodes) {
    if (part.node == Node::None) continue;
    const NodeCorrection& basic = basics[static_cast<std::size_t>(part.node)];
    for (int i = 0; i < std::abs(part.power); ++i) total.f *= basic.f;
    total.u_deg += part.power * basic.u_deg;
  }
  return total;
}

double speedOf(const ConstituentDef& def) {
  return def.t * kRateT + def.s * kRateS + def.h * kRateH + def.p * kRateP + def.p1 * kRateP1;
}

// V at an instant. T is the hour angle of the mean sun, 180 degrees at 00:00 GMT.
double argumentOf(const ConstituentDef& def, Instant at, const Orbit& orbit) {
  const double hours_of_day =
      static_cast<double>(((at % core::kMsPerDay) + core::kMsPerDay) % core::kMsPerDay) /
      core::kMsPerHour;
  const double t = 180.0 + 15.0 * hours_of_day;
  // Left unreduced: every caller takes its cosine or reduces it.
  return def.t * t + def.s * orbit.s + def.h * orbit.h + def.p * orbit.p + def.p1 * orbit.p1 +
         def.offset_deg;
}

// Grid on which the series is sampled; within a step it is read as a cubic through the two ends
// and their slopes, which is exact to far below a second for the constituents' speeds.
constexpr Instant kGridStepMs = 30 * core::kMsPerMinute;

// A cubic on [0, 1] given by its end values p0, p1 and end slopes m0, m1 (per unit of x).
struct Hermite {
  double p0, p1, m0, m1;

  double at(double x) const {
    const double x2 = x * x, x3 = x2 * x;
    return (2 * x3 - 3 * x2 + 1) * p0 + (x3 - 2 * x2 + x) * m0 + (-2 * x3 + 3 * x2) * p1 +
           (x3 - x2) * m1;
  }
  double slopeAt(double x) const {
    const double x2 = x * x;
    return (6 * x2 - 6 * x) * p0 + (3 * x2 - 4 * x + 1) * m0 + (-6 * x2 + 6 * x) * p1 +
           (3 * x2 - 2 * x) * m1;
  }

  // Roots in [0, 1): the cubic is cut at its turning points into monotone pieces, and each piece
  // whose ends differ in sign is solved by safeguarded Newton steps. Returns how many it wrote to
  // `out` (at most three).
  int roots(std::array<double, 3>& out) const {
    // The end-slope parts of a Hermite cubic never exceed 4/27 of the slopes' size, so ends of one
    // sign that far from zero rule out a root without further work.
    const double reach = 0.15 * (std::abs(m0) + std::abs(m1));
    if ((p0 > reach && p1 > reach) || (p0 < -reach && p1 < -reach)) return 0;

    const double a = 6 * p0 + 3 * m0 - 6 * p1 + 3 * m1;
    const double b = -6 * p0 - 4 * m0 + 6 * p1 - 2 * m1;
    const double c = m0;
    std::array<double, 4> cuts = {0.0, 1.0, 1.0, 1.0};
    int cut_count = 1;
    const auto addCut = [&](double r) {
      if (r > 0 && r < 1) cuts[static_cast<std::size_t>(cut_count++)] = r;
    };
    if (std::abs(a) > 1e-15) {
      const double disc = b * b - 4 * a * c;
      if (disc > 0) {
        const double q = -0.5 * (b + std::copysign(std::sqrt(disc), b));
        addCut(q / a);
        if (q != 0) addCut(c / q);
      }
    } else if (std::abs(b) > 1e-15) {
      addCut(-c / b);
    }
    if (cut_count == 3 && cuts[1] > cuts[2]) std::swap(cuts[1], cuts[2]);
    cuts[static_cast<std::size_t>(cut_count)] = 1.0;

    int found = 0;
    for (int i = 0; i < cut_count; ++i) {
      double lo = cuts[static_cast<std::size_t>(i)], hi = cuts[static_cast<std::size_t>(i + 1)];
      double f_lo = at(lo);
      if ((f_lo < 0) == (at(hi) < 0)) continue;
      // Newton steps kept inside the bracket, falling back to halving when one would leave it.
      double x = 0.5 * (lo + hi);
      for (int iteration = 0; iteration < 60; ++iteration) {
        const double f = at(x);
        if ((f < 0) == (f_lo < 0)) {
          lo = x, f_lo = f;
        } else {
          hi = x;
        }
        const double slope = slopeAt(x);
        const double newton = slope != 0 ? x - f / slope : x;
        const double next = newton > lo && newton < hi ? newton : 0.5 * (lo + hi);
        const bool settled = std::abs(next - x) < 1e-10;
        x = next;
        if (settled) break;
      }
      const double root = x;
      if (root < 1) out[static_cast<std::size_t>(found++)] = root;
    }
    return found;
  }
};

}  // namespace

bool knownConstituent(std::string_view name) { return findConstituent(name) != nullptr; }

std::optional<double> constituentSpeed(std::string_view name) {
  const ConstituentDef* def = findConstituent(name);
  if (def == nullptr) return std::nullopt;
  return speedOf(*def);
}

std::optional<NodeCorrection> nodeCorrection(std::string_view name, Instant at) {
  const ConstituentDef* def = findConstituent(name);
  if (def == nullptr) return std::nullopt;
  return correctionFor(*def, basicCorrections(lunarNodeAt(at)));
}

std::optional<double> equilibriumArgument(std::string_view name, Instant at) {
  const ConstituentDef* def = findConstituent(name);
  if (def == nullptr) return std::nullopt;
  return reduce360(argumentOf(*def, at, orbitAt(at)));
}

HarmonicConstituents::HarmonicConstituents(const std::vector<HarmonicConstant>& constants) {
  for (const HarmonicConstant& constant : constants) {
    const ConstituentDef* def = findConstituent(constant.name);
    if (def == nullptr) {
      throw std::invalid_argument("unknown constituent \"" + constant.name + "\"");
    }
    if (constant.amplitude == 0) continue;
    const double speed = degreesToRadians(speedOf(*def));
    const double step_hours = static_cast<double>(kGridStepMs) / core::kMsPerHour;
    entries_.push_back({static_cast<std::size_t>(def - kConstituents.data()), constant.amplitude,
                        constant.phase_deg, speed, std::cos(speed * step_hours),
                        std::sin(speed * step_hours)});
  }
}

HarmonicSeries::HarmonicSeries(const HarmonicConstituents& constituents, double offset,
                               Instant epoch, Instant node_time)
    : start_(epoch), offset_(offset) {
  const NodeCorrections corrections = basicCorrections(lunarNodeAt(node_time));
  const Orbit orbit = orbitAt(epoch);
  const double step_hours = static_cast<double>(kGridStepMs) / core::kMsPerHour;
  for (const auto& entry : constituents.entries_) {
    const ConstituentDef& def = kConstituents[entry.table_index];
    const NodeCorrection correction = correctionFor(def, corrections);
    const double speed = degreesToRadians(speedOf(def));
    terms_.push_back(
        {correction.f * entry.amplitude, speed,
         degreesToRadians(argumentOf(def, epoch, orbit) + correction.u_deg - entry.phase_deg),
         std::cos(speed * step_hours), std::sin(speed * step_hours)});
  }
}

HarmonicSeries HarmonicSeries::forDay(const HarmonicConstituents& constituents, double offset,
                                      Instant day_start) {
  return HarmonicSeries(constituents, offset, day_start, day_start + core::kMsPerDay / 2);
}

double HarmonicSeries::hoursSinceStart(Instant at) const {
  return static_cast<double>(at - start_) / core::kMsPerHour;
}

double HarmonicSeries::value(Instant at) const {
  const double hours = hoursSinceStart(at);
  double sum = offset_;
  for (const Term& term : terms_) sum += term.amplitude * std::cos(term.speed * hours + term.phase);
  return sum;
}

double HarmonicSeries::rate(Instant at) const {
  const double hours = hoursSinceStart(at);
  double sum = 0;
  for (const Term& term : terms_) {
    sum -= term.amplitude * term.speed * std::sin(term.speed * hours + term.phase);
  }
  return sum;
}

std::vector<HarmonicSeries::Sample> HarmonicSeries::gridSamples(Instant from, Instant to,
                                                                Instant& first) const {
  first = from - ((from % kGridStepMs) + kGridStepMs) % kGridStepMs;
  const Instant count = (to - first + kGridStepMs - 1) / kGridStepMs + 1;
  std::vector<Sample> samples(static_cast<std::size_t>(count), Sample{offset_, 0, 0});

  // Walk the grid by rotating each term's phasor (c, s) instead of calling cos and sin each step.
  // Terms go four at a time so that their independent rotations run side by side.
  const double start_hours = hoursSinceStart(first);
  const std::size_t count_samples = samples.size();
  constexpr std::size_t kLanes = 4;
  for (std::size_t k0 = 0; k0 < terms_.size(); k0 += kLanes) {
    std::array<double, kLanes> c{}, s{}, turn_c{}, turn_s{}, a{}, aw{}, aww{};
    for (std::size_t lane = 0; lane < kLanes && k0 + lane < terms_.size(); ++lane) {
      const Term& term = terms_[k0 + lane];
      c[lane] = std::cos(term.speed * start_hours + term.phase);
      s[lane] = std::sin(term.speed * start_hours + term.phase);
      turn_c[lane] = term.turn_cos;
      turn_s[lane] = term.turn_sin;
      a[lane] = term.amplitude;
      aw[lane] = a[lane] * term.speed;
      aww[lane] = aw[lane] * term.speed;
    }
    for (std::size_t j = 0; j < count_samples; ++j) {
      double v = 0, r = 0, q = 0;
      for (std::size_t lane = 0; lane < kLanes; ++lane) {
        v += a[lane] * c[lane];
        r -= aw[lane] * s[lane];
        q -= aww[lane] * c[lane];
        const double next_c = c[lane] * turn_c[lane] - s[lane] * turn_s[lane];
        s[lane] = c[lane] * turn_s[lane] + s[lane] * turn_c[lane];
        c[lane] = next_c;
      }
      samples[j].value += v;
      samples[j].rate += r;
      samples[j].curvature += q;
    }
  }
  return samples;
}

// Calls each(t, rate, level, x) for every root in [from, to) of the quantity `of_rate` picks
// (the rate, else the level), with the step's cubics of both and the root's place x in the step.
template <typename Each>
void HarmonicSeries::forEachRoot(Instant from, Instant to, bool of_rate, Each each) const {
  if (to <= from) return;
  Instant first = 0;
  const std::vector<Sample> samples = gridSamples(from, to, first);
  const double step_hours = static_cast<double>(kGridStepMs) / core::kMsPerHour;
  for (std::size_t k = 0; k + 1 < samples.size(); ++k) {
    const Sample& a = samples[k];
    const Sample& b = samples[k + 1];
    // Each quantity over the step as a cubic from its ends and their slopes.
    const Hermite rate{a.rate, b.rate, a.curvature * step_hours, b.curvature * step_hours};
    const Hermite level{a.value, b.value, a.rate * step_hours, b.rate * step_hours};
    std::array<double, 3> xs;
    const int count = (of_rate ? rate : level).roots(xs);
    for (int i = 0; i < count; ++i) {
      const double x = xs[static_cast<std::size_t>(i)];
      const Instant t = first + static_cast<Instant>(k) * kGridStepMs +
                        static_cast<Instant>(std::llround(x * kGridStepMs));
      if (t >= from && t < to) each(t, rate, level, x);
    }
  }
}

std::vector<HarmonicSeries::TurningPoint> HarmonicSeries::turningPoints(Instant from,
                                                                        Instant to) const {
  std::vector<TurningPoint> points;
  forEachRoot(from, to, /*of_rate=*/true,
              [&](Instant t, const Hermite& rate, const Hermite& level, double x) {
                points.push_back({t, level.at(x), rate.slopeAt(x) < 0});
              });
  return points;
}

std::vector<Instant> HarmonicSeries::zeroCrossings(Instant from, Instant to) const {
  std::vector<Instant> crossings;
  forEachRoot(from, to, /*of_rate=*/false,
              [&](Instant t, const Hermite&, const Hermite&, double) { crossings.push_back(t); });
  return crossings;
}

}  // namespace tarrowind::model
