// The analytics route; see analytics_route.hpp.
#include "api/analytics_route.hpp"

#include <stdexcept>

#include "core/json_limits.hpp"
#include "records/analytics_read.hpp"

namespace tarrowind::api {

core::Json analytics(const Request& request, core::Instant now) {
  const auto body = core::parseJsonWithin(request.body, core::kOutsideJsonLimits);
  if (!body || !body->is_object()) {
    throw std::invalid_argument("the request body must be a JSON object of the records");
  }
  return records::analyticsRead(*body, now);
}

}  // namespace tarrowind::api
