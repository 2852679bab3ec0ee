// The read routes: parameters to a read context on the process's live client, the read to JSON.
#include "api/read_routes.hpp"

#include "api/params.hpp"
#include "catalogue/content.hpp"
#include "catalogue/tide_tables.hpp"
#include "conditions/live_client.hpp"
#include "model/local_clock.hpp"
#include "reads/ai_facts.hpp"
#include "reads/briefing_read.hpp"
#include "reads/current_reads.hpp"
#include "reads/dashboard_read.hpp"
#include "reads/find_read.hpp"
#include "reads/forecast_read.hpp"
#include "reads/freshwater_read.hpp"
#include "reads/paddle_spots.hpp"
#include "reads/planner_week.hpp"
#include "reads/spot_read.hpp"
#include "reads/top_spots_near.hpp"
#include "reads/trip_summary.hpp"
#include "reads/weather_reads.hpp"

namespace tarrowind::api {
namespace {

constexpr std::size_t kMostPlannerDays = 16;
constexpr std::size_t kMostCompared = 100;

reads::ReadContext contextFor(const Request& request, core::Instant now) {
  const catalogue::Town& town = townParam(request.query);
  return {.live = conditions::liveClient(),
          .now = now,
          .centre = conditions::Centre{town.slug, town.lat, town.lon},
          .personal = personalParam(request.query),
          .bias = biasParam(request.query)};
}

}  // namespace

core::Json readDashboard(const Request& request, core::Instant now) {
  return reads::dashboardRead(contextFor(request, now));
}

core::Json readBriefing(const Request& request, core::Instant now) {
  const std::string spot =
      queryValue(request.query, "spot").value_or(std::string(conditions::kDefaultSpotId));
  return reads::briefingRead(contextFor(request, now), spot);
}

core::Json readTripSummary(const Request& request, core::Instant now) {
  return reads::tripSummary(contextFor(request, now));
}

core::Json readStamp(const Request& request, core::Instant now) {
  const core::Instant logged = instantParam(request.query, "logged").value_or(now);
  core::Json answer = core::Json::object();
  if (const auto stamp = reads::catchStamp(contextFor(request, now), logged)) {
    answer["stamp"] = *stamp;
  }
  return answer;
}

core::Json readAiFacts(const Request& request, core::Instant now) {
  return reads::aiFacts(contextFor(request, now));
}

core::Json readTides(const Request& request, core::Instant now) {
  const catalogue::Town& town = townParam(request.query);
  const std::string date =
      dateParam(request.query, "date").value_or(model::localDateKey(now, town.zone));
  core::Json answer = {{"week", catalogue::tideWeek(town.slug, now)},
                       {"currents", reads::currentSpan(contextFor(request, now))}};
  if (const auto day = catalogue::tideDay(town.slug, date, now)) answer["day"] = *day;
  return answer;
}

core::Json readCompare(const Request& request, core::Instant now) {
  const reads::ReadContext ctx = contextFor(request, now);
  core::Json answer = {
      {"topSpots", reads::topSpotsNear(ctx, limitParam(request.query, kMostCompared, "limit"))}};
  if (const auto seas = reads::seasNow(ctx)) answer["seas"] = *seas;
  return answer;
}

core::Json readForecast(const Request& request, core::Instant now) {
  return reads::forecastRead(contextFor(request, now));
}

core::Json readPlanner(const Request& request, core::Instant now) {
  const auto days = limitParam(request.query, kMostPlannerDays, "days");
  return reads::plannerWeek(contextFor(request, now),
                            days ? static_cast<int>(*days) : reads::kPlannerDays);
}

core::Json readFreshwater(const Request& request, core::Instant now) {
  const auto species = speciesParam(request.query);
  if (!species || !catalogue::isFreshwaterSpecies(*species)) {
    throw BadParameter("species", "expected a freshwater species");
  }
  return reads::freshwaterRead(contextFor(request, now), *species);
}

core::Json readPaddleSpots(const Request& request, core::Instant now) {
  return reads::paddleSpots(contextFor(request, now));
}

core::Json readSpot(const Request& request, core::Instant now) {
  const std::string id =
      queryValue(request.query, "id").value_or(std::string(conditions::kDefaultSpotId));
  return reads::spotRead(contextFor(request, now), id);
}

core::Json readFind(const Request& request, core::Instant now) {
  const std::string species = speciesParam(request.query).value_or("snook");
  const std::string mode = queryValue(request.query, "mode").value_or("numbers");
  if (mode != "numbers" && mode != "trophy") {
    throw BadParameter("mode", "expected numbers or trophy");
  }
  return reads::findRead(contextFor(request, now), species, mode);
}

}  // namespace tarrowind::api
