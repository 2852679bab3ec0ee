// The short-lived cache of screen-read answers.
#include "server/read_cache.hpp"

#include <array>

#include "api/params.hpp"
#include "core/instant.hpp"

namespace tarrowind::server {
namespace {

constexpr std::array<std::string_view, 12> kReadParameters = {
    "at",     "bias", "date",     "days",    "id",   "limit",
    "logged", "mode", "personal", "species", "spot", "town"};

// Keeps a query value safe to put back into a query: the router decodes it again.
std::string encoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.' || c == '~' || c == ':';
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> ReadCache::canonicalRead(std::string_view target) {
  const auto mark = target.find('?');
  std::string canonical(target.substr(0, mark));
  if (mark == std::string_view::npos) return canonical;
  api::Query query;
  try {
    query = api::parseQueryString(target.substr(mark + 1));
  } catch (const api::BadParameter&) {
    return std::nullopt;
  }
  char separator = '?';
  for (const std::string_view name : kReadParameters) {  // already in order
    auto value = api::queryValue(query, name);
    if (!value) continue;
    if (name == "at") {
      const auto at = core::parseIso(*value);
      if (!at) return std::nullopt;
      value = core::isoText(*at -
                            ((*at % core::kMsPerMinute) + core::kMsPerMinute) % core::kMsPerMinute);
    }
    canonical += separator;
    canonical += name;
    canonical += '=';
    canonical += encoded(*value);
    separator = '&';
  }
  return canonical;
}

bool ReadCache::keeps(std::string_view method, std::string_view target) {
  return method == "GET" && target.starts_with("/engine/read/");
}

std::optional<api::Response> ReadCache::find(const std::string& target, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  const auto found = kept_.find(target);
  if (found == kept_.end()) return std::nullopt;
  if (found->second.until <= now) {
    bytes_ -= found->second.answer.body.size();
    kept_.erase(found);
    return std::nullopt;
  }
  return found->second.answer;
}

void ReadCache::keep(const std::string& target, const api::Response& answer,
                     Clock::time_point now) {
  if (answer.status != 200) return;
  if (answer.body.size() > kMostBytes / 8) return;  // one read never crowds out the rest
  std::lock_guard lock(mutex_);
  if (const auto old = kept_.find(target); old != kept_.end()) {
    bytes_ -= old->second.answer.body.size();
    kept_.erase(old);
  }
  if (kept_.size() >= kMostKept || bytes_ + answer.body.size() > kMostBytes) {
    std::erase_if(kept_, [&](const auto& entry) {
      if (entry.second.until > now) return false;
      bytes_ -= entry.second.answer.body.size();
      return true;
    });
    if (kept_.size() >= kMostKept || bytes_ + answer.body.size() > kMostBytes) {
      kept_.clear();
      bytes_ = 0;
    }
  }
  bytes_ += answer.body.size();
  kept_.insert_or_assign(target, Kept{answer, now + kKeepFor});
}

}  // namespace tarrowind::server
