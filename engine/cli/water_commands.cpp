// `tides --town SLUG [--date YYYY-MM-DD]`: the local day's highs and lows, range and strength.
// `currents --station ID [--date YYYY-MM-DD]`: a current station's slacks and strongest runs.
#include <chrono>
#include <cstdio>
#include <iomanip>

#include "catalogue/station_directory.hpp"
#include "catalogue/stations.hpp"
#include "catalogue/tide_tables.hpp"
#include "catalogue/towns.hpp"
#include "cli/arguments.hpp"
#include "cli/commands.hpp"
#include "model/local_clock.hpp"

namespace tarrowind::cli {
namespace {

using core::Instant;

std::string fixed(double value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return text;
}

struct WaterOptions {
  std::string town = std::string(catalogue::kDefaultTownSlug);
  std::string station;
  std::string date;
};

void printTides(std::ostream& out, const WaterOptions& options) {
  const catalogue::Town* town = &townArgument(options.town);
  const std::string date = dateArgument(options.date, town->zone);
  const auto station = catalogue::townTideStation(town->slug);
  const auto day = catalogue::tideDay(town->slug, date, nowMs());
  out << town->name << ", " << date << " (" << town->zone.name() << ")\n";
  if (!station || !day) {
    out << "No tide predictions for this day\n";
    return;
  }
  out << "Station         " << station->name << " (" << station->id << ")\n";
  for (const auto& e : day->extrema) {
    out << std::left << std::setw(16) << (e.type == "H" ? "High" : "Low") << std::setw(10)
        << model::clockText(e.time, town->zone) << fixed(e.height_ft, 2) << " ft\n";
  }
  out << std::left << std::setw(16) << "Range" << fixed(day->rangeFt, 2) << " ft, " << day->strength
      << " tide\n";
}

void printCurrents(std::ostream& out, const WaterOptions& options) {
  const catalogue::CurrentStation* station = catalogue::currentStationById(options.station);
  if (station == nullptr) throw CommandError("unknown current station \"" + options.station + "\"");
  const model::Zone zone = catalogue::zoneAt(station->lat, station->lon);
  const std::string date = dateArgument(options.date, zone);
  const core::CivilDate day = *core::parseDateKey(date);
  const Instant start = model::localDayStart(day, zone);
  const Instant end = model::localDayStart(core::addDays(day, 1), zone);
  out << catalogue::currentStationName(station->id) << " (" << station->id << "), " << date << " ("
      << zone.name() << ")\n";
  for (const auto& e : catalogue::storedCurrentEvents(station->id, start, end - 1)) {
    const std::string kind = e.type == "slack"   ? "Slack"
                             : e.type == "flood" ? "Max flood"
                                                 : "Max ebb";
    out << std::left << std::setw(16) << kind;
    if (e.type == "slack") {
      out << model::clockText(e.time, zone) << "\n";
    } else {
      out << std::setw(10) << model::clockText(e.time, zone) << fixed(std::abs(e.velocity_kt), 2)
          << " kt\n";
    }
  }
}

}  // namespace

Command addTidesCommand(CLI::App& app) {
  auto options = std::make_shared<WaterOptions>();
  CLI::App* tides = app.add_subcommand("tides", "A town's highs and lows for a local day");
  tides->add_option("--town", options->town, "Town slug (default sarasota)");
  tides->add_option("--date", options->date, "Local date YYYY-MM-DD (default today)");
  return {tides, [options](std::ostream& out) { printTides(out, *options); }};
}

Command addCurrentsCommand(CLI::App& app) {
  auto options = std::make_shared<WaterOptions>();
  CLI::App* currents = app.add_subcommand("currents", "A current station's events for a local day");
  currents->add_option("--station", options->station, "Current station id, such as ACT8381")
      ->required();
  currents->add_option("--date", options->date, "Local date YYYY-MM-DD (default today)");
  return {currents, [options](std::ostream& out) { printCurrents(out, *options); }};
}

}  // namespace tarrowind::cli
