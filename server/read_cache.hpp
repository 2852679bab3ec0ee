// Keeps the screen reads' answers for a few seconds. A read costs milliseconds of engine work and
// the live sources behind it change over minutes, so many browsers asking for the same town within
// seconds share one computation. Only successful reads of /engine/read/ are kept, keyed by the
// canonical read (canonicalRead): a cache that any made-up parameter could bypass would let one
// client force a full computation per request.
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "api/router.hpp"

namespace tarrowind::server {

class ReadCache {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kKeepFor{10};
  static constexpr std::size_t kMostKept = 1024;
  static constexpr std::size_t kMostBytes = 32 * 1024 * 1024;  // of kept answer bodies

  // Whether `method` and `target` name a read this cache may keep.
  static bool keeps(std::string_view method, std::string_view target);

  // The read `target` asks for, as one text: its path and the parameters the reads know (town,
  // species, at, personal, bias, spot, logged, date, limit, days, id, mode), sorted, with `at`
  // cut to its minute. Nothing when the query cannot be read; the caller then sends the target as
  // it came, for the router to refuse. A parameter a read learns must be added here, or it is
  // dropped before the read sees it.
  static std::optional<std::string> canonicalRead(std::string_view target);

  std::optional<api::Response> find(const std::string& target, Clock::time_point now);
  void keep(const std::string& target, const api::Response& answer, Clock::time_point now);

 private:
  struct Kept {
    api::Response answer;
    Clock::time_point until;
  };
  std::mutex mutex_;
  std::map<std::string, Kept, std::less<>> kept_;
  std::size_t bytes_ = 0;
};

}  // namespace tarrowind::server
