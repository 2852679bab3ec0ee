// Server settings from the environment.
#include "server/server_options.hpp"

#include <charconv>
#include <cstdlib>
#include <stdexcept>

namespace tarrowind::server {
namespace {

long long numberSetting(const EnvLookup& lookup, std::string_view name, long long fallback) {
  const auto text = lookup(name);
  if (!text || text->empty()) return fallback;
  long long value = 0;
  const char* end = text->data() + text->size();
  const auto [ptr, ec] = std::from_chars(text->data(), end, value);
  if (ec != std::errc() || ptr != end || value < 0) {
    throw std::invalid_argument(std::string(name) + " must be a whole number of 0 or more");
  }
  return value;
}

// "a, b,c" → {"a", "b", "c"}; empty items are skipped.
std::vector<std::string> listSetting(std::string_view text) {
  std::vector<std::string> items;
  while (!text.empty()) {
    const auto comma = text.find(',');
    std::string_view item = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    if (!item.empty()) items.emplace_back(item);
  }
  return items;
}

}  // namespace

ServerOptions optionsFromEnvironment(const core::Settings& settings, const EnvLookup& lookup) {
  ServerOptions options;
  options.settings = settings;
  options.ai_key = lookup("TARROWIND_SERVER_AI_KEY").value_or("");
  options.sync_max_bytes =
      static_cast<std::size_t>(numberSetting(lookup, "TARROWIND_SYNC_MAX_BYTES", 0));
  options.sync_attempts_per_minute = static_cast<int>(numberSetting(
      lookup, "TARROWIND_SYNC_ATTEMPTS_PER_MINUTE", options.sync_attempts_per_minute));
  options.sync_quota.max_records = static_cast<std::size_t>(
      numberSetting(lookup, "TARROWIND_SYNC_MAX_RECORDS",
                    static_cast<long long>(options.sync_quota.max_records)));
  options.sync_quota.max_bytes =
      static_cast<std::size_t>(numberSetting(lookup, "TARROWIND_SYNC_MAX_CODE_BYTES",
                                             static_cast<long long>(options.sync_quota.max_bytes)));
  options.ai_calls_per_client_per_day = static_cast<int>(numberSetting(
      lookup, "TARROWIND_AI_CALLS_PER_CLIENT_PER_DAY", options.ai_calls_per_client_per_day));
  options.ai_server_key_calls_per_day = static_cast<std::size_t>(
      numberSetting(lookup, "TARROWIND_AI_SERVER_KEY_CALLS_PER_DAY",
                    static_cast<long long>(options.ai_server_key_calls_per_day)));
  options.chart_cache_max_bytes = static_cast<std::uintmax_t>(
      numberSetting(lookup, "TARROWIND_CHART_CACHE_MAX_BYTES",
                    static_cast<long long>(options.chart_cache_max_bytes)));
  if (const auto proxies = lookup("TARROWIND_TRUSTED_PROXIES")) {
    options.trusted_proxies = listSetting(*proxies);
  }
  if (const auto dir = lookup("TARROWIND_CHART_CACHE"); dir && !dir->empty()) {
    options.chart_cache_dir = *dir;
  }
  if (const auto origin = lookup("TARROWIND_PUBLIC_ORIGIN"); origin && !origin->empty()) {
    options.public_origins.push_back(*origin);
  }
  return options;
}

EnvLookup processEnvironment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

}  // namespace tarrowind::server
