// libFuzzer harness for the dates and instants a request carries: the query string is read as
// the web routes read it, and whatever `at` and `date` it gives are carried through the tide day
// and week, the reads that walk local days. Input: one query string ("date=2099-12-31&at=...").
// Refusals are exceptions; a crash, hang or sanitizer report is a bug.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "api/params.hpp"
#include "catalogue/tide_tables.hpp"
#include "catalogue/towns.hpp"
#include "model/local_clock.hpp"

namespace api = tarrowind::api;
namespace catalogue = tarrowind::catalogue;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const api::Query query = api::parseQueryString(text);
    const catalogue::Town& town = api::townParam(query);
    const tarrowind::core::Instant now = api::atParam(query).value_or(1782576000000);
    const std::string date =
        api::dateParam(query, "date").value_or(tarrowind::model::localDateKey(now, town.zone));
    (void)catalogue::tideDay(town.slug, date, now);
    (void)catalogue::tideWeek(town.slug, now);
  } catch (const std::invalid_argument&) {
    // a refused parameter: the route answers 400
  }
  return 0;
}
