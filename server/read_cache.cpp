// The short-lived cache of screen-read answers.
#include "server/read_cache.hpp"

namespace tarrowind::server {

bool ReadCache::keeps(std::string_view method, std::string_view target) {
  return method == "GET" && target.starts_with("/engine/read/");
}

std::optional<api::Response> ReadCache::find(const std::string& target, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  const auto found = kept_.find(target);
  if (found == kept_.end()) return std::nullopt;
  if (found->second.until <= now) {
    kept_.erase(found);
    return std::nullopt;
  }
  return found->second.answer;
}

void ReadCache::keep(const std::string& target, const api::Response& answer,
                     Clock::time_point now) {
  if (answer.status != 200) return;
  std::lock_guard lock(mutex_);
  if (kept_.size() >= kMostKept) {
    std::erase_if(kept_, [now](const auto& entry) { return entry.second.until <= now; });
    if (kept_.size() >= kMostKept) kept_.clear();
  }
  kept_.insert_or_assign(target, Kept{answer, now + kKeepFor});
}

}  // namespace tarrowind::server
