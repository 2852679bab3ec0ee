// Keeps the screen reads' answers for a few seconds. A read costs milliseconds of engine work and
// the live sources behind it change over minutes, so many browsers asking for the same town within
// seconds share one computation. Only successful reads of /engine/read/ are kept, keyed by the
// whole request target (a pinned `at`, the town and every other parameter).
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

  // Whether `method` and `target` name a read this cache may keep.
  static bool keeps(std::string_view method, std::string_view target);

  std::optional<api::Response> find(const std::string& target, Clock::time_point now);
  void keep(const std::string& target, const api::Response& answer, Clock::time_point now);

 private:
  struct Kept {
    api::Response answer;
    Clock::time_point until;
  };
  std::mutex mutex_;
  std::map<std::string, Kept, std::less<>> kept_;
};

}  // namespace tarrowind::server
