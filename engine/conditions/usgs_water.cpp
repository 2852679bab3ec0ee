// USGS instantaneous-value requests and the reading of their last value.
#include "conditions/usgs_water.hpp"

#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "conditions/answer_values.hpp"
#include "conditions/live_records.hpp"
#include "conditions/query_text.hpp"
#include "conditions/reading_bounds.hpp"
#include "core/schema.hpp"

namespace tarrowind::conditions {
namespace {

namespace schema = core::schema;
using core::Instant;
using core::Json;

std::string ivUrl(const core::Settings& settings, std::string_view path, const std::string& site_id,
                  std::string_view parameter) {
  QueryText query;
  query.add("format", "json")
      .add("sites", site_id)
      .add("parameterCd", parameter)
      .add("siteStatus", "active");
  return settings.usgs_base + std::string(path) + query.text();
}

const Json* firstSeries(const Json& answer) {
  const Json* value = memberOf(answer, "value");
  const Json* series = value != nullptr ? listMember(*value, "timeSeries") : nullptr;
  if (series == nullptr || series->empty()) return nullptr;
  return &series->front();
}

// The last entry of the first value list of the first series.
const Json* lastValue(const Json& answer) {
  const Json* series = firstSeries(answer);
  const Json* lists = series != nullptr ? listMember(*series, "values") : nullptr;
  if (lists == nullptr || lists->empty()) return nullptr;
  const Json* values = listMember(lists->front(), "value");
  if (values == nullptr || values->empty()) return nullptr;
  return &values->back();
}

// USGS sends values as texts ("18.2"); the whole text must be the number.
std::optional<double> valueNumber(const Json& entry) {
  const Json* value = memberOf(entry, "value");
  if (value == nullptr) return std::nullopt;
  if (value->is_number()) return finiteNumber(*value);
  if (!value->is_string()) return std::nullopt;
  const auto& text = value->get_ref<const std::string&>();
  double x = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, x);
  if (text.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(x)) {
    return std::nullopt;
  }
  return x;
}

[[noreturn]] void noDischarge(const std::string& site_id) {
  throw std::runtime_error("USGS discharge: no reading for site " + site_id);
}

schema::Rule salinityRule() {
  return schema::objectOf({
      {"site_id", {.kind = schema::Kind::Text}},
      {"salinity_ppt", {.kind = schema::Kind::Number, .min = 0}},
      {"observed_at", {.kind = schema::Kind::Text}},
  });
}

}  // namespace

std::string salinityUrl(const core::Settings& settings, const std::string& site_id) {
  return ivUrl(settings, "/nwis/iv", site_id, "00480");
}

std::string dischargeUrl(const core::Settings& settings, const std::string& site_id) {
  return ivUrl(settings, "/nwis/iv/", site_id, "00060");
}

SalinityReading parseSalinity(const Json& answer, const std::string& site_id) {
  const Json* entry = lastValue(answer);
  const std::optional<double> ppt =
      entry != nullptr ? within(valueNumber(*entry), kSalinityPpt) : std::nullopt;
  if (!ppt) throw std::runtime_error("USGS salinity: no data for site " + site_id);

  SalinityReading reading{site_id, *ppt, textMember(*entry, "dateTime").value_or("")};
  std::vector<schema::Violation> extra;
  checkDateTime(reading.observed_at, "observed_at", extra);
  requireLiveRecord(Json(reading), salinityRule(), std::move(extra), "USGS salinity");
  return reading;
}

Discharge parseDischarge(const Json& answer, const std::string& site_id) {
  const Json* entry = lastValue(answer);
  if (entry == nullptr) noDischarge(site_id);
  const std::optional<double> cfs = within(valueNumber(*entry), kRiverFlowCfs);
  const std::optional<Instant> at = core::parseIso(textMember(*entry, "dateTime").value_or(""));
  if (!cfs || !at) noDischarge(site_id);

  const Json* series = firstSeries(answer);
  const Json* source = series != nullptr ? memberOf(*series, "sourceInfo") : nullptr;
  std::string name = site_id;
  if (source != nullptr) name = textMember(*source, "siteName").value_or(site_id);
  return {site_id, std::move(name), *at, *cfs};
}

SalinityReading fetchSalinity(const SourceAccess& access, const std::string& site_id) {
  return parseSalinity(access.client.getJson(salinityUrl(access.settings, site_id)), site_id);
}

Discharge fetchDischarge(const SourceAccess& access, const std::string& site_id) {
  return parseDischarge(access.client.getJson(dischargeUrl(access.settings, site_id)), site_id);
}

void to_json(Json& out, const SalinityReading& reading) {
  out = {{"site_id", reading.site_id},
         {"salinity_ppt", reading.salinity_ppt},
         {"observed_at", reading.observed_at}};
}

void to_json(Json& out, const Discharge& discharge) {
  out = {{"siteId", discharge.siteId},
         {"name", discharge.name},
         {"at", core::isoText(discharge.at)},
         {"cfs", discharge.cfs}};
}

}  // namespace tarrowind::conditions
