// NOAA tide and current stations built into the program (data/stations/*.json, extracted from
// NOAA's harmonic constants): positions, constants, datums and subordinate offsets.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/current_prediction.hpp"
#include "model/harmonics.hpp"
#include "model/tide_prediction.hpp"

namespace tarrowind::catalogue {

struct TideDatums {
  double msl_ft = 0;   // above the station datum
  double mllw_ft = 0;  // above the station datum
  std::optional<double> navd88_ft;
};

struct TideStation {
  std::string id;
  std::string name;
  std::optional<std::string> name_context;
  double lat = 0;
  double lon = 0;
  bool reference = false;
  std::optional<std::string> duplicate_of;
  // Hours by which a reference's phases sit off its neighbours' like a clock offset (the
  // extraction's check); such a station's predictions cannot be right and are not made.
  std::optional<double> phase_shift_h;
  // Reference stations only.
  std::optional<TideDatums> datums;
  std::vector<model::HarmonicConstant> constants;
  model::HarmonicConstituents constituents{{}};
  // Subordinate stations only.
  std::string reference_id;
  model::SubordinateTideOffsets offsets;
};

struct CurrentStation {
  std::string id;
  std::string noaa_id;
  std::string name;
  std::optional<std::string> name_context;
  double lat = 0;
  double lon = 0;
  bool reference = false;
  std::optional<double> flood_direction_deg;
  std::optional<double> ebb_direction_deg;
  double mean_flow_kt = 0;
  std::vector<model::HarmonicConstant> constants;
  model::HarmonicConstituents constituents{{}};
  std::string reference_id;
  model::SubordinateCurrentOffsets offsets;
};

// Sorted by id; loaded and validated on first use (an unknown constituent stops the load).
std::span<const TideStation> allTideStations();
std::span<const CurrentStation> allCurrentStations();
const TideStation* tideStationById(std::string_view id);
const CurrentStation* currentStationById(std::string_view id);

}  // namespace tarrowind::catalogue
