// FWC red-tide requests and the reduction of their sample features.
#include "conditions/red_tide.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

#include "conditions/answer_values.hpp"
#include "conditions/live_client.hpp"
#include "conditions/live_records.hpp"
#include "conditions/query_text.hpp"
#include "conditions/reading_bounds.hpp"
#include "core/schema.hpp"

namespace tarrowind::conditions {
namespace {

namespace schema = core::schema;
using core::Json;

constexpr std::string_view kLayerQueryPath =
    "/z6TmTIyYXEYhuNM0/arcgis/rest/services/HAB_Current_Web_Layer/FeatureServer/0/query";
constexpr double kSampleMaxAgeMs = 864'000'000;  // ten days
constexpr std::array<std::string_view, 4> kClasses = {"none", "low", "medium", "high"};

std::size_t classRank(std::string_view cls) {
  return static_cast<std::size_t>(std::find(kClasses.begin(), kClasses.end(), cls) -
                                  kClasses.begin());
}

// A quote inside the county would end the where-clause literal; SQL doubles it.
std::string quotedLiteral(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    out.push_back(c);
    if (c == '\'') out.push_back('\'');
  }
  return out + "'";
}

// The sample's epoch milliseconds, when it carries a readable date.
std::optional<double> sampleTime(const Json& fields) {
  const Json* date = memberOf(fields, "SampleDate_t");
  if (date == nullptr) return std::nullopt;
  if (date->is_number()) return finiteNumber(*date);
  if (date->is_string()) {
    if (const auto at = core::parseIso(date->get_ref<const std::string&>())) {
      return static_cast<double>(*at);
    }
  }
  return std::nullopt;
}

// Feature layers answer `attributes`; GeoJSON answers `properties`.
const Json& featureFields(const Json& feature) {
  static const Json kEmpty = Json::object();
  if (const Json* attributes = memberOf(feature, "attributes")) return *attributes;
  if (const Json* properties = memberOf(feature, "properties")) return *properties;
  return kEmpty;
}

bool contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

std::string redTideUrl(const core::Settings& settings, const std::string& county,
                       std::optional<double> lat, std::optional<double> lon) {
  const bool point = lat.has_value() && lon.has_value();
  QueryText query;
  if (!settings.service_base.empty()) {
    query.add("county", county);
    if (point) query.add("lat", plainNumber(*lat)).add("lon", plainNumber(*lon));
    return serviceRoute(settings, std::string(kRedTideRoute)) + query.text();
  }
  query.add("where", point ? "1=1" : "County=" + quotedLiteral(county))
      .add("outFields", "Abundance,County,SampleDate_t")
      .add("returnGeometry", "false")
      .add("f", "json");
  if (point) {
    query.add("geometry", plainNumber(*lon) + "," + plainNumber(*lat))
        .add("geometryType", "esriGeometryPoint")
        .add("inSR", "4326")
        .add("distance", "40000")
        .add("units", "esriSRUnit_Meter");
  }
  return settings.fwc_base + std::string(kLayerQueryPath) + query.text();
}

std::string abundanceClass(std::string_view abundance) {
  std::string text(abundance);
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (text.empty() || contains(text, "not present") || contains(text, "background")) {
    return "none";
  }
  if (contains(text, "low")) return "low";  // also "very low"
  if (contains(text, "medium")) return "medium";
  if (contains(text, "high")) return "high";
  return "none";
}

RedTideStatus parseRedTide(const Json& answer, const std::string& county, core::Instant now) {
  const Json* features = listMember(answer, "features");
  if (features == nullptr) throw std::runtime_error("FWC red tide: answer has no features");

  std::size_t highest = 0;
  for (const Json& feature : *features) {
    const Json& fields = featureFields(feature);
    const auto sampled = sampleTime(fields);
    if (sampled && static_cast<double>(now) - *sampled > kSampleMaxAgeMs) continue;
    // A sample dated after today is no sample of now, and would never grow stale.
    if (sampled && *sampled > static_cast<double>(now + kSampleDateSlackMs)) continue;
    const std::string cls = abundanceClass(textMember(fields, "Abundance").value_or(""));
    highest = std::max(highest, classRank(cls));
  }
  RedTideStatus status{county, std::string(kClasses[highest])};
  requireLiveRecord(Json(status),
                    schema::objectOf({
                        {"county", {.kind = schema::Kind::Text}},
                        {"status", schema::oneOf({"none", "low", "medium", "high"})},
                    }),
                    {}, "FWC red tide");
  return status;
}

RedTideStatus fetchRedTide(const SourceAccess& access, const std::string& county,
                           std::optional<double> lat, std::optional<double> lon,
                           core::Instant now) {
  return parseRedTide(access.client.getJson(redTideUrl(access.settings, county, lat, lon)), county,
                      now);
}

void to_json(Json& out, const RedTideStatus& status) {
  out = {{"county", status.county}, {"status", status.status}};
}

}  // namespace tarrowind::conditions
