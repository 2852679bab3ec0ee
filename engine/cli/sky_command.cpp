// `sky --town SLUG [--at ISO]`: the local day's light times, moon and solunar periods.
#include <cmath>
#include <iomanip>
#include <optional>

#include "catalogue/towns.hpp"
#include "cli/commands.hpp"
#include "core/instant.hpp"
#include "model/local_clock.hpp"
#include "model/solunar.hpp"
#include "model/sun.hpp"

namespace tarrowind::cli {
namespace {

using core::Instant;

struct SkyOptions {
  std::string town = std::string(catalogue::kDefaultTownSlug);
  std::string at;
};

std::string withBlanks(std::string text) {
  for (char& c : text) c = c == '-' ? ' ' : c;
  return text;
}

Instant nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void printSky(std::ostream& out, const catalogue::Town& town, Instant at) {
  const int offset = model::zoneOffsetHours(town.lon, at);
  const auto clock = [&](Instant t) { return model::clockText(t, town.lon); };
  const auto line = [&](std::string_view label, const std::string& value) {
    out << std::left << std::setw(16) << label << value << "\n";
  };
  const auto optionalLine = [&](std::string_view label, std::optional<Instant> t) {
    line(label, t ? clock(*t) : "none today");
  };
  const auto period = [&](const model::Period& p) {
    return clock(p.start) + " to " + clock(p.end);
  };

  const model::SunTimes sun = model::lightTimes(at, town.lat, town.lon, offset);
  const model::SolunarDay solunar = model::solunarDay({at, offset, town.lat, town.lon});

  out << town.name << ", " << model::localDateKey(at, town.lon) << " (" << model::zoneName(town.lon)
      << ")\n";
  optionalLine("First light", sun.firstLight);
  optionalLine("Sunrise", sun.sunrise);
  optionalLine("Sunset", sun.sunset);
  optionalLine("Last light", sun.lastLight);

  std::ostringstream moon;
  moon << withBlanks(solunar.moon_phase) << ", " << std::fixed << std::setprecision(1)
       << solunar.illumination_pct << "% lit";
  line("Moon", moon.str());
  line("Solunar rating", std::to_string(solunar.rating) + " of 5");
  line("Moonrise", clock(solunar.moonrise));
  line("Moon overhead", clock(solunar.moon_transit));
  line("Moonset", clock(solunar.moonset));
  line("Moon underfoot", clock(solunar.moon_underfoot));
  line("Major period", period(solunar.major_periods[0]));
  line("Major period", period(solunar.major_periods[1]));
  line("Minor period", period(solunar.minor_periods[0]));
  line("Minor period", period(solunar.minor_periods[1]));
}

}  // namespace

Command addSkyCommand(CLI::App& app) {
  auto options = std::make_shared<SkyOptions>();
  CLI::App* sky =
      app.add_subcommand("sky", "Light times, moon and solunar periods for a town's day");
  sky->add_option("--town", options->town, "Town slug (default sarasota)");
  sky->add_option("--at", options->at, "Instant in the day, ISO 8601 (default now)");

  return {sky, [options](std::ostream& out) {
            const auto& towns = catalogue::allTowns();
            const auto known = std::find_if(towns.begin(), towns.end(), [&](const auto& town) {
              return town.slug == options->town;
            });
            if (known == towns.end()) throw CommandError("unknown town \"" + options->town + "\"");
            std::optional<Instant> at = nowMs();
            if (!options->at.empty()) at = core::parseIso(options->at);
            if (!at)
              throw CommandError("--at must be an ISO 8601 instant, such as 2026-07-14T16:00:00Z");
            printSky(out, *known, *at);
          }};
}

}  // namespace tarrowind::cli
