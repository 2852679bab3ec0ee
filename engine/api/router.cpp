// The route table and the error mapping of the /engine/ router; see router.hpp.
#include "api/router.hpp"

#include <chrono>
#include <iostream>
#include <stdexcept>

#include "api/analytics_route.hpp"
#include "api/catalogue_routes.hpp"
#include "api/read_routes.hpp"

namespace tarrowind::api {
namespace {

// One line per route.
constexpr Route kRoutes[] = {
    {"GET", "/engine/catalogue/towns", catalogueTowns},
    {"GET", "/engine/catalogue/species", catalogueSpecies},
    {"GET", "/engine/catalogue/spots", catalogueSpots},
    {"GET", "/engine/catalogue/ramps", catalogueRamps},
    {"GET", "/engine/catalogue/rules", catalogueRules},
    {"GET", "/engine/catalogue/guides", catalogueGuides},
    {"GET", "/engine/catalogue/lures", catalogueLures},
    {"GET", "/engine/catalogue/content", catalogueContent},
    {"POST", "/engine/analytics", analytics},
    {"GET", "/engine/read/dashboard", readDashboard},
    {"GET", "/engine/read/briefing", readBriefing},
    {"GET", "/engine/read/trip-summary", readTripSummary},
    {"GET", "/engine/read/stamp", readStamp},
    {"GET", "/engine/read/ai-facts", readAiFacts},
    {"GET", "/engine/read/tides", readTides},
    {"GET", "/engine/read/compare", readCompare},
    {"GET", "/engine/read/regulations", catalogueRules},
    {"GET", "/engine/read/forecast", readForecast},
    {"GET", "/engine/read/planner", readPlanner},
    {"GET", "/engine/read/freshwater", readFreshwater},
    {"GET", "/engine/read/paddle", readPaddleSpots},
    {"GET", "/engine/read/spot", readSpot},
    {"GET", "/engine/read/find", readFind},
};

core::Instant clockNow() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Texts from the request can carry bytes that are not UTF-8; they are replaced, not thrown on.
std::string jsonText(const core::Json& json) {
  return json.dump(-1, ' ', false, core::Json::error_handler_t::replace);
}

Response jsonResponse(int status, const core::Json& json) {
  return {status, std::string(kJsonContentType), jsonText(json)};
}

Response errorResponse(int status, const std::string& message) {
  return jsonResponse(status, core::Json{{"error", message}});
}

Response route(std::span<const Route> table, const Request& request) {
  bool path_known = false;
  for (const Route& entry : table) {
    if (entry.path != request.path) continue;
    path_known = true;
    if (entry.method != request.method) continue;
    const auto at = atParam(request.query);
    const core::Instant now = at ? *at : clockNow();
    return jsonResponse(200, entry.handler(request, now));
  }
  if (path_known) {
    return errorResponse(405, "method not allowed on this route");
  }
  return errorResponse(404, "no such engine route");
}

}  // namespace

std::span<const Route> routes() { return kRoutes; }

Response handle(const Request& request) { return handleWith(kRoutes, request); }

Response handleWith(std::span<const Route> table, const Request& request) {
  try {
    return route(table, request);
  } catch (const BadParameter& error) {
    return jsonResponse(400, core::Json{{"error", error.what()}, {"parameter", error.name()}});
  } catch (const std::invalid_argument& error) {
    return errorResponse(400, error.what());
  } catch (const std::exception& error) {
    // The text can name internals; it goes to the log, not to the caller.
    std::cerr << "tarrowind engine failure: " << error.what() << '\n';
    return errorResponse(500, "engine failure");
  } catch (...) {
    return errorResponse(500, "engine failure");
  }
}

Response handle(std::string_view method, std::string_view target, std::string body) {
  Request request{std::string(method), {}, {}, std::move(body)};
  const std::size_t mark = target.find('?');
  request.path = std::string(target.substr(0, mark));
  try {
    if (mark != std::string_view::npos) request.query = parseQueryString(target.substr(mark + 1));
  } catch (const BadParameter& error) {
    return jsonResponse(400, core::Json{{"error", error.what()}, {"parameter", error.name()}});
  }
  return handle(request);
}

}  // namespace tarrowind::api
