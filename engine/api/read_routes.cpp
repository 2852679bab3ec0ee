// The read routes: parameters to a read context on the process's live client, the read to JSON.
#include "api/read_routes.hpp"

#include "api/params.hpp"
#include "catalogue/content.hpp"
#include "conditions/live_client.hpp"
#include "conditions/sample_watch.hpp"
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
#include "reads/read_support.hpp"
#include "reads/spot_read.hpp"
#include "reads/tides_read.hpp"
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

// Runs a read under a watch of the whole request and says at the top of its object whether a
// built-in sample answered any of its requests (`sample`), beside the members that kept a sampled
// value (`sampledParts`, from the read itself; empty when it names none).
template <typename Read>
core::Json marked(Read read) {
  const conditions::SampleWatch watch;
  core::Json out = read();
  if (!out.contains("sampledParts")) out["sampledParts"] = core::Json::array();
  out["sample"] = watch.sampled() || !out["sampledParts"].empty();
  return out;
}

}  // namespace

core::Json readDashboard(const Request& request, core::Instant now) {
  return marked([&] { return core::Json(reads::dashboardRead(contextFor(request, now))); });
}

core::Json readBriefing(const Request& request, core::Instant now) {
  const std::string spot =
      queryValue(request.query, "spot").value_or(std::string(conditions::kDefaultSpotId));
  return marked([&] {
    reads::SampledParts sampled;
    core::Json out = reads::briefingRead(contextFor(request, now), spot, &sampled);
    out["sampledParts"] = sampled.names();
    return out;
  });
}

core::Json readTripSummary(const Request& request, core::Instant now) {
  return marked([&] { return core::Json(reads::tripSummary(contextFor(request, now))); });
}

core::Json readStamp(const Request& request, core::Instant now) {
  const core::Instant logged = instantParam(request.query, "logged").value_or(now);
  return marked([&] {
    core::Json answer = core::Json::object();
    if (const auto stamp = reads::catchStamp(contextFor(request, now), logged)) {
      answer["stamp"] = *stamp;
    }
    return answer;
  });
}

// The facts record itself, handed on to the model as it is: it carries no marks, and it never
// holds a sampled value (the read refuses samples).
core::Json readAiFacts(const Request& request, core::Instant now) {
  return reads::aiFacts(contextFor(request, now));
}

core::Json readTides(const Request& request, core::Instant now) {
  const catalogue::Town& town = townParam(request.query);
  const std::string date =
      dateParam(request.query, "date").value_or(model::localDateKey(now, town.zone));
  return marked([&] {
    const conditions::SampleWatch currents_watch;
    core::Json answer = reads::tidesRead(contextFor(request, now), date);
    // The chosen day's flow lane comes from the current span when that covers the day.
    if (currents_watch.sampled()) answer["sampledParts"] = {"currents", "dayFlow"};
    return answer;
  });
}

core::Json readCompare(const Request& request, core::Instant now) {
  const reads::ReadContext ctx = contextFor(request, now);
  const auto limit = limitParam(request.query, kMostCompared, "limit");
  return marked([&] { return core::Json(reads::compareRead(ctx, limit)); });
}

core::Json readForecast(const Request& request, core::Instant now) {
  return marked([&] { return core::Json(reads::forecastRead(contextFor(request, now))); });
}

core::Json readPlanner(const Request& request, core::Instant now) {
  const auto days = limitParam(request.query, kMostPlannerDays, "days");
  return marked([&] {
    return core::Json(reads::plannerWeek(contextFor(request, now),
                                         days ? static_cast<int>(*days) : reads::kPlannerDays));
  });
}

core::Json readFreshwater(const Request& request, core::Instant now) {
  const auto species = speciesParam(request.query);
  if (!species || !catalogue::isFreshwaterSpecies(*species)) {
    throw BadParameter("species", "expected a freshwater species");
  }
  return marked(
      [&] { return core::Json(reads::freshwaterRead(contextFor(request, now), *species)); });
}

core::Json readPaddleSpots(const Request& request, core::Instant now) {
  return marked([&] { return core::Json(reads::paddleRead(contextFor(request, now))); });
}

core::Json readSpot(const Request& request, core::Instant now) {
  const std::string id =
      queryValue(request.query, "id").value_or(std::string(conditions::kDefaultSpotId));
  return marked([&] { return core::Json(reads::spotRead(contextFor(request, now), id)); });
}

core::Json readFind(const Request& request, core::Instant now) {
  const std::string species = speciesParam(request.query).value_or("snook");
  const std::string mode = queryValue(request.query, "mode").value_or("numbers");
  if (mode != "numbers" && mode != "trophy") {
    throw BadParameter("mode", "expected numbers or trophy");
  }
  return marked(
      [&] { return core::Json(reads::findRead(contextFor(request, now), species, mode)); });
}

}  // namespace tarrowind::api
