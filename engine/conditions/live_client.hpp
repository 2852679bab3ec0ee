// The live client every conditions request goes through: routes two services through the
// program's web service when one is configured, caches answers for five minutes, merges identical
// requests in flight, answers failures with the built-in sample for that kind of request, and
// remembers a failed address, or a source that could not be reached at all, for a short while so
// a dead source costs its time limit once. Its tables are bounded by bytes.
#pragma once

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "conditions/json_client.hpp"
#include "conditions/sample_documents.hpp"
#include "core/instant.hpp"
#include "core/json.hpp"
#include "core/settings.hpp"

namespace tarrowind::conditions {

// An answer and whether a built-in sample stood in for the live one.
struct LiveAnswer {
  core::Json body;
  bool sample = false;
};

// Makes the transport for one request, given its time-out.
using TransportFactory = std::function<std::unique_ptr<JsonClient>(long timeoutMs)>;
using Clock = std::function<core::Instant()>;

// The service base address followed by `route` ("/api/noaa").
std::string serviceRoute(const core::Settings& settings, const std::string& route);

// True for an answer in which a route of the program's service says it could not reach its
// source: an object whose `_unavailable` is true.
bool isUnavailableAnswer(const core::Json& body);

class LiveClient final : public JsonClient {
 public:
  static constexpr core::Instant kCacheMs = 300'000;
  static constexpr core::Instant kFallbackMs = 600'000;
  static constexpr long kTimeoutMs = 2500;
  static constexpr long kSlowTimeoutMs = 9000;  // the service's satellite-grid route
  // How long a failure is taken as the answer without asking again: long enough for one read and
  // the reads right after it, short enough that a source back up is read on the next minute.
  static constexpr core::Instant kRememberFailureMs = 30'000;
  static constexpr std::size_t kCacheBytes = 16 * 1024 * 1024;  // answers, as JSON text
  static constexpr std::size_t kMarkBytes = 256 * 1024;         // addresses in the failure tables

  explicit LiveClient(core::Settings settings, TransportFactory transport = nullptr,
                      Clock clock = nullptr);

  core::Json getJson(const std::string& url) override;
  const core::Settings& settings() const { return settings_; }
  LiveAnswer fetch(const std::string& url);

  // True when a direct request failed within the last ten minutes and has not succeeded since.
  // Failures of the service's own routes leave no mark.
  bool recentFallback();

  // Bytes held by the answer cache and by the failure tables, as the bounds count them.
  std::size_t cacheBytes();
  std::size_t markBytes();

  // Where a request for `url` is sent: NOAA CO-OPS and ERDDAP griddap queries go through the
  // service routes when a service base is configured; everything else goes as it is.
  std::string requestAddress(const std::string& url) const;

 private:
  struct CacheEntry {
    core::Instant stored_at = 0;
    LiveAnswer answer;
    std::size_t bytes = 0;
  };

  LiveAnswer fetchUnwatched(const std::string& url);
  LiveAnswer request(const std::string& url, const std::string& address);
  LiveAnswer sampleFor(const std::string& url) const;
  bool isServiceRoute(const std::string& address) const;
  long timeoutFor(const std::string& address) const;
  bool rememberedFailure(const std::string& address, core::Instant now);
  void rememberFailure(const std::string& key, core::Instant now);
  void store(const std::string& address, const LiveAnswer& answer, core::Instant now);

  const core::Settings settings_;
  const FixtureClient samples_;
  const TransportFactory transport_;
  const Clock clock_;

  std::mutex mutex_;
  std::map<std::string, CacheEntry> cache_;
  std::map<std::string, std::shared_future<LiveAnswer>> in_flight_;
  std::map<std::string, core::Instant> failure_marks_;  // behind recentFallback
  // Addresses that failed, and origins ("https://host") that could not be reached, by the time.
  std::map<std::string, core::Instant> remembered_failures_;
  std::size_t cache_bytes_ = 0;
};

// The one live client of the process, on the process settings.
LiveClient& liveClient();

}  // namespace tarrowind::conditions
