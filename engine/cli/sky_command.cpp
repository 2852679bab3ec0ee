// `sky --town SLUG [--at ISO]`: the local day's light times, moon and solunar periods.
#include <cmath>
#include <iomanip>
#include <optional>

#include "catalogue/towns.hpp"
#include "cli/arguments.hpp"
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

void printSky(std::ostream& out, const catalogue::Town& town, Instant at) {
  const int offset = model::zoneOffsetHours(town.zone, at);
  const auto clock = [&](Instant t) { return model::clockText(t, town.zone); };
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

  out << town.name << ", " << model::localDateKey(at, town.zone) << " (" << town.zone.name()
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
            printSky(out, townArgument(options->town), instantArgument(options->at));
          }};
}

}  // namespace tarrowind::cli
