// The small weather and sea reads the screens share: the hourly wind, the water's 48-hour
// temperature change and the sea state.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "conditions/marine.hpp"
#include "core/json.hpp"
#include "reads/read_context.hpp"

namespace tarrowind::reads {

struct WindHour {
  core::Instant time = 0;
  double mph = 0;
  std::string dir;  // "n" .. "nw"
};

// The forecast's hours for `days` days in the centre's zone; empty when the forecast fails. No
// timer is raced: the live client bounds the whole request, name look-up included, by 2.5 s, so a
// slow forecast holds a screen no longer than any other source and leaves no work behind.
std::vector<WindHour> windHours(const ReadContext& ctx, int days = 2);

// The water's change over 48 hours, degrees F; nothing on failure.
std::optional<double> waterTempChange48(const ReadContext& ctx);

// The sea state at the centre; nothing on failure.
std::optional<conditions::SeaState> seasNow(const ReadContext& ctx);

// {"time" ISO text, "mph", "dir"}.
void to_json(core::Json& out, const WindHour& hour);

}  // namespace tarrowind::reads
