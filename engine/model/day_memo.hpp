// Remembers a day's sky events per place. The minute-by-minute searches behind sunrise and the
// moon's events cost far more than a read's other work, and every read asks for the same few days
// again and again; the answers never change, so keeping them is safe from any thread.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <tuple>

#include "core/instant.hpp"

namespace tarrowind::model {

template <typename Value>
class DayMemo {
 public:
  template <typename Compute>
  Value get(core::Instant day_start, double lat, double lon, Compute compute) {
    const Key key{day_start, lat, lon};
    {
      std::lock_guard lock(mutex_);
      if (const auto found = values_.find(key); found != values_.end()) return found->second;
    }
    Value value = compute();  // outside the lock: two threads may both compute, which is harmless
    std::lock_guard lock(mutex_);
    if (values_.size() >= kMostKept) values_.clear();
    values_.emplace(key, value);
    return value;
  }

 private:
  using Key = std::tuple<core::Instant, double, double>;
  static constexpr std::size_t kMostKept = 4096;
  std::mutex mutex_;
  std::map<Key, Value> values_;
};

}  // namespace tarrowind::model
