// What the live-answer harnesses share: the input read as one answer document, and the checks a
// reader's result must pass. A failed check aborts, which libFuzzer reports as a crash.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "conditions/reading_bounds.hpp"
#include "conditions/snapshot_types.hpp"
#include "core/json.hpp"
#include "model/solunar.hpp"

namespace tarrowind::fuzz {

// The input as a JSON document; text that is no JSON reads as null, which every reader must
// refuse or read as empty.
inline core::Json answerDocument(const std::uint8_t* data, std::size_t size) {
  try {
    return core::parseJson(std::string_view(reinterpret_cast<const char*>(data), size),
                           "fuzz input");
  } catch (const std::runtime_error&) {
    return core::Json();
  }
}

inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

inline void requireWithin(double value, conditions::ReadingRange range, const char* what) {
  require(range.holds(value), what);
}

inline void requireFinite(double value, const char* what) { require(std::isfinite(value), what); }

// Runs a reader that may refuse its answer: a refusal is an exception of the standard kinds the
// engine throws, never anything else.
template <typename Read>
void refusable(Read read) {
  try {
    read();
  } catch (const std::runtime_error&) {
    // the source counts as failed
  }
}

// The storm status a snapshot would carry must pass the snapshot's checks as it is: a status that
// fails them would cost the snapshot its storm safety.
inline void requireValidStormStatus(const conditions::StormStatus& status, core::Instant now) {
  static const conditions::ConditionsSnapshot kBase = [now] {
    conditions::ConditionsSnapshot snapshot;
    snapshot.spot_id = "fuzz";
    snapshot.fetched_at = now;
    snapshot.solunar = model::solunarDay({now, -4, 27.336, -82.53});
    return snapshot;
  }();
  conditions::ConditionsSnapshot snapshot = kBase;
  snapshot.storm_status = status;
  try {
    conditions::requireValidSnapshot(snapshot);
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "%s\n", error.what());
    require(false, "storm status: the snapshot's checks");
  }
}

}  // namespace tarrowind::fuzz
