// Harmonic prediction in NOAA's convention: a station's water level (or current along its axis)
// as a constant plus a sum of cosine constituents, h = Z0 + Σ f·H·cos(speed·t + V0 + u − κ′),
// with Schureman's astronomical arguments and node factors. Pure computation over published
// constants; no data, no I/O.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/instant.hpp"

namespace tarrowind::model {

using core::Instant;

// One published constituent of a station: amplitude (feet or knots) and Greenwich phase lag κ′.
struct HarmonicConstant {
  std::string name;
  double amplitude = 0;
  double phase_deg = 0;
};

// True when the predictor can compute the named constituent.
bool knownConstituent(std::string_view name);
// Speed in degrees per hour; nothing for an unknown name.
std::optional<double> constituentSpeed(std::string_view name);

// f and u (degrees) of a constituent at an instant; nothing for an unknown name.
struct NodeCorrection {
  double f = 1;
  double u_deg = 0;
};
std::optional<NodeCorrection> nodeCorrection(std::string_view name, Instant at);
// Equilibrium argument V in degrees, [0, 360), at an instant; nothing for an unknown name.
std::optional<double> equilibriumArgument(std::string_view name, Instant at);

// A station's constants resolved against the constituent table once, so that preparing a series
// for each day needs no name lookups. Throws std::invalid_argument naming the first constituent
// it cannot compute.
class HarmonicConstituents {
 public:
  explicit HarmonicConstituents(const std::vector<HarmonicConstant>& constants);

 private:
  friend class HarmonicSeries;
  struct Entry {
    std::size_t table_index;
    double amplitude;
    double phase_deg;
    double speed;     // radians per hour
    double turn_cos;  // rotation over one grid step
    double turn_sin;
  };
  std::vector<Entry> entries_;
};

// A station's constants made ready for a stretch of time: V0 at `epoch`, f and u at `node_time`,
// value(t) = offset + Σ A cos(ωt + φ).
class HarmonicSeries {
 public:
  HarmonicSeries(const HarmonicConstituents& constituents, double offset, Instant epoch,
                 Instant node_time);

  // The series used for one UTC day: V0 at its start, f and u at its middle. Taking the node
  // corrections daily rather than once a year keeps flat diurnal lows on NOAA's published times
  // (M1's correction can turn over within a year) and leaves no seam at the new year.
  static HarmonicSeries forDay(const HarmonicConstituents& constituents, double offset,
                               Instant day_start);

  double value(Instant at) const;
  // The first derivative, per hour.
  double rate(Instant at) const;

  struct TurningPoint {
    Instant time = 0;
    double value = 0;
    bool maximum = false;
  };
  // Every maximum and minimum in [from, to), to well under a second, including a pair that
  // falls between two grid points.
  std::vector<TurningPoint> turningPoints(Instant from, Instant to) const;
  // Every instant in [from, to) where the value changes sign.
  std::vector<Instant> zeroCrossings(Instant from, Instant to) const;

 private:
  struct Term {
    double amplitude;  // f × H
    double speed;      // radians per hour
    double phase;      // V0 + u − κ′, radians
    double turn_cos;   // rotation over one grid step
    double turn_sin;
  };
  double hoursSinceStart(Instant at) const;
  struct Sample {
    double value;
    double rate;
    double curvature;
  };
  // Samples at every grid point from the last one at or before `from` to the first at or after
  // `to`; `first` receives the instant of the first sample.
  std::vector<Sample> gridSamples(Instant from, Instant to, Instant& first) const;
  template <typename Each>
  void forEachRoot(Instant from, Instant to, bool of_rate, Each each) const;

  Instant start_;
  double offset_;
  std::vector<Term> terms_;
};

}  // namespace tarrowind::model
