// Reads the built-in station files (data/stations/*.json) into station records, checking every
// field as it goes. The tide file is the largest table in the catalogue, so it is read with
// simdjson straight into the records rather than through a general JSON document.
#pragma once

#include <string_view>
#include <vector>

#include "catalogue/stations.hpp"

namespace tarrowind::catalogue {

// Both throw std::runtime_error naming the file, the station's position and the field at fault;
// they check each record alone (references and ids are checked by the caller).
std::vector<TideStation> readTideStations(std::string_view json, std::string_view file);
std::vector<CurrentStation> readCurrentStations(std::string_view json, std::string_view file);

}  // namespace tarrowind::catalogue
