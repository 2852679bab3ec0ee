// USGS Water Services instantaneous values: salinity and river discharge at one site.
#pragma once

#include <string>

#include "conditions/json_client.hpp"
#include "core/instant.hpp"
#include "core/json.hpp"

namespace tarrowind::conditions {

struct SalinityReading {
  std::string site_id;
  double salinity_ppt = 0;
  std::string observed_at;  // the value's own ISO date-time, offset kept
};

struct Discharge {
  std::string siteId;
  std::string name;  // the series' site name, else the id
  core::Instant at = 0;
  double cfs = 0;
};

std::string salinityUrl(const core::Settings& settings, const std::string& site_id);
std::string dischargeUrl(const core::Settings& settings, const std::string& site_id);

// Both read the last value of the first value list of the first time series.
// Values outside their plausible range (reading_bounds.hpp) count as missing.
// Throws "USGS salinity: no data for site {id}" without a value, and a SchemaError for a value
// time that is not an ISO date-time.
SalinityReading parseSalinity(const core::Json& answer, const std::string& site_id);
// Throws "USGS discharge: no reading for site {id}" without a value at a readable time.
Discharge parseDischarge(const core::Json& answer, const std::string& site_id);

SalinityReading fetchSalinity(const SourceAccess& access, const std::string& site_id);
Discharge fetchDischarge(const SourceAccess& access, const std::string& site_id);

void to_json(core::Json& out, const SalinityReading& reading);
void to_json(core::Json& out, const Discharge& discharge);

}  // namespace tarrowind::conditions
