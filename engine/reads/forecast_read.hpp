// The Forecast screen's read: five days of weather with the day's largest waves, the hourly bite
// from an hour ago on, its best windows and the hours that repeat the best hour's pattern, and the
// nearest current station's turns by local date.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "conditions/json_client.hpp"
#include "conditions/open_meteo.hpp"
#include "conditions/snapshot_place.hpp"
#include "core/instant.hpp"
#include "core/json.hpp"
#include "intel/bite_windows.hpp"
#include "intel/hourly_bite.hpp"
#include "intel/patterns.hpp"
#include "intel/run_conditions.hpp"
#include "reads/read_context.hpp"

namespace tarrowind::reads {

struct ForecastDailyRow {
  conditions::ForecastDay day;
  std::optional<double> wave_max_ft;
  intel::RunConditions run;  // for the day's largest wind and waves
};

struct CurrentTurn {
  std::string type;  // "flood", "ebb" or "slack"
  core::Instant time = 0;
};

// Every list is empty, and the signature and station name absent, when the forecast fails.
struct ForecastRead {
  std::vector<ForecastDailyRow> daily;
  std::vector<intel::BiteHour> timeline;
  std::vector<intel::BiteWindow> windows;
  std::optional<intel::PatternSignature> patternSig;
  std::vector<intel::BiteWindow> patternWindows;
  std::map<std::string, std::vector<CurrentTurn>> currentTurnsByDate;  // local date key
  std::optional<std::string> currentStationName;
  std::vector<std::string> sampledParts;  // members holding a value a built-in sample gave
};

ForecastRead forecastRead(const ReadContext& context);
// The same over any source access, so a failing forecast can be shown without the live client's
// samples standing in.
ForecastRead forecastRead(const conditions::SourceAccess& access, const conditions::Centre& centre,
                          core::Instant now);

void to_json(core::Json& out, const ForecastDailyRow& row);
void to_json(core::Json& out, const CurrentTurn& turn);
void to_json(core::Json& out, const ForecastRead& read);

}  // namespace tarrowind::reads
