// The live client: request-address routing, the five-minute cache, the in-flight table, sample
// fallback, the remembered failures and the failure marks behind recentFallback. One mutex guards
// the tables; no network request is made while it is held.
#include "conditions/live_client.hpp"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "conditions/http_client.hpp"
#include "conditions/http_transfer.hpp"
#include "conditions/sample_watch.hpp"

namespace tarrowind::conditions {
namespace {

using core::Instant;
using core::Json;

Instant systemNow() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string withoutTrailingSlash(std::string base) {
  while (base.ends_with('/')) base.pop_back();
  return base;
}

// Percent-encodes everything but the characters a URI component may carry bare, the way the
// service's own decoding expects (the same set as JavaScript's encodeURIComponent).
std::string encodeComponent(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool bare = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                      (byte >= '0' && byte <= '9') ||
                      std::string_view("-_.!~*'()").find(c) != std::string_view::npos;
    if (bare) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0F]);
    }
  }
  return out;
}

// "https://host:port" of an address: what a failure to reach the source at all condemns.
std::string originOf(const std::string& address) {
  const auto scheme = address.find("://");
  if (scheme == std::string::npos) return address;
  return address.substr(0, address.find_first_of("/?#", scheme + 3));
}

std::size_t tableBytes(const std::map<std::string, Instant>& marks) {
  std::size_t bytes = 0;
  for (const auto& [key, at] : marks) bytes += key.size() + sizeof(at);
  return bytes;
}

// Drops the marks older than `keep_ms`, then the oldest ones, until the table fits `limit` bytes.
void boundMarks(std::map<std::string, Instant>& marks, Instant now, Instant keep_ms,
                std::size_t limit) {
  std::erase_if(marks, [&](const auto& mark) { return now - mark.second >= keep_ms; });
  std::size_t bytes = tableBytes(marks);
  while (bytes > limit && !marks.empty()) {
    const auto oldest =
        std::min_element(marks.begin(), marks.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    bytes -= oldest->first.size() + sizeof(oldest->second);
    marks.erase(oldest);
  }
}

std::size_t answerBytes(const std::string& address, const Json& body) {
  return address.size() + body.dump(-1, ' ', false, Json::error_handler_t::replace).size();
}

}  // namespace

std::string serviceRoute(const core::Settings& settings, const std::string& route) {
  return withoutTrailingSlash(settings.service_base) + route;
}

bool isUnavailableAnswer(const Json& body) {
  if (!body.is_object()) return false;
  const auto it = body.find("_unavailable");
  return it != body.end() && it->is_boolean() && it->get<bool>();
}

LiveClient::LiveClient(core::Settings settings, TransportFactory transport, Clock clock)
    : settings_(std::move(settings)),
      samples_(settings_),
      transport_(transport ? std::move(transport) : TransportFactory(makeJsonClient)),
      clock_(clock ? std::move(clock) : Clock(systemNow)) {}

std::string LiveClient::requestAddress(const std::string& url) const {
  if (settings_.service_base.empty()) return url;  // the native engine reaches sources directly
  const auto mark = url.find('?');
  if (mark == std::string::npos) return url;
  const std::string_view before_query = std::string_view(url).substr(0, mark);
  if (before_query == withoutTrailingSlash(settings_.noaa_base) + "/api/prod/datagetter") {
    return serviceRoute(settings_, "/api/noaa") + url.substr(mark);
  }
  const std::string griddap = withoutTrailingSlash(settings_.erddap_griddap_base) + "/";
  if (before_query.starts_with(griddap)) {
    const std::string_view dataset = before_query.substr(griddap.size());
    return serviceRoute(settings_, "/api/erddap") + "?path=" + encodeComponent(dataset) +
           "&q=" + encodeComponent(std::string_view(url).substr(mark + 1));
  }
  return url;
}

bool LiveClient::isServiceRoute(const std::string& address) const {
  return address.starts_with("/api/") || address.starts_with(serviceRoute(settings_, "/api/"));
}

long LiveClient::timeoutFor(const std::string& address) const {
  // Only the service's route waits longer: it fetches the grid itself before it answers. Asked
  // directly, the grid gets the common limit, so a stalled CoastWatch holds a read no longer
  // than any other source.
  return address.find("/api/erddap") != std::string::npos ? kSlowTimeoutMs : kTimeoutMs;
}

Json LiveClient::getJson(const std::string& url) { return fetch(url).body; }

LiveAnswer LiveClient::fetch(const std::string& url) {
  LiveAnswer answer = fetchUnwatched(url);
  if (!acceptAnswer(answer.sample)) {
    throw std::runtime_error("only a built-in sample answers " + url + ", and none is taken here");
  }
  return answer;
}

LiveAnswer LiveClient::fetchUnwatched(const std::string& url) {
  const std::string address = requestAddress(url);
  std::promise<LiveAnswer> promise;
  std::shared_future<LiveAnswer> pending;
  {
    std::lock_guard lock(mutex_);
    const Instant now = clock_();
    const auto cached = cache_.find(address);
    if (cached != cache_.end() && now - cached->second.stored_at < kCacheMs) {
      return cached->second.answer;
    }
    const auto flying = in_flight_.find(address);
    if (flying != in_flight_.end()) {
      pending = flying->second;
    } else if (rememberedFailure(address, now)) {
      return sampleFor(url);  // failed a moment ago: the same answer, without the wait again
    } else {
      in_flight_.emplace(address, promise.get_future().share());
    }
  }
  if (pending.valid()) return pending.get();  // another caller is already asking

  try {
    LiveAnswer answer = request(url, address);
    promise.set_value(answer);
    return answer;
  } catch (...) {
    {
      std::lock_guard lock(mutex_);
      in_flight_.erase(address);
    }
    promise.set_exception(std::current_exception());
    throw;
  }
}

LiveAnswer LiveClient::request(const std::string& url, const std::string& address) {
  Json body;
  try {
    body = transport_(timeoutFor(address))->getJson(address);
  } catch (const std::exception& error) {
    // A source that could not be reached at all is taken for dead as a whole; a bad answer
    // condemns only its own address.
    const bool unreachable = dynamic_cast<const TransportError*>(&error) != nullptr;
    {
      std::lock_guard lock(mutex_);
      const Instant now = clock_();
      if (!isServiceRoute(address)) {
        failure_marks_[address] = now;
        boundMarks(failure_marks_, now, kFallbackMs, kMarkBytes);
      }
      rememberFailure(unreachable ? originOf(address) : address, now);
      in_flight_.erase(address);
    }
    return sampleFor(url);  // not cached: asked again once the short memory has passed
  }

  if (isUnavailableAnswer(body)) {
    LiveAnswer sample = sampleFor(url);
    std::lock_guard lock(mutex_);
    store(address, sample, clock_());
    in_flight_.erase(address);
    return sample;
  }

  LiveAnswer answer{.body = std::move(body), .sample = false};
  std::lock_guard lock(mutex_);
  failure_marks_.erase(address);
  remembered_failures_.erase(address);
  remembered_failures_.erase(originOf(address));
  store(address, answer, clock_());
  in_flight_.erase(address);
  return answer;
}

LiveAnswer LiveClient::sampleFor(const std::string& url) const {
  const Json* sample = samples_.sampleFor(url);
  if (sample == nullptr) throw std::runtime_error("mockHttpClient: no fixture matches " + url);
  return {.body = *sample, .sample = true};
}

bool LiveClient::rememberedFailure(const std::string& address, Instant now) {
  for (const std::string& key : {address, originOf(address)}) {
    const auto mark = remembered_failures_.find(key);
    if (mark != remembered_failures_.end() && now - mark->second < kRememberFailureMs) return true;
  }
  return false;
}

void LiveClient::rememberFailure(const std::string& key, Instant now) {
  remembered_failures_[key] = now;
  boundMarks(remembered_failures_, now, kRememberFailureMs, kMarkBytes);
}

void LiveClient::store(const std::string& address, const LiveAnswer& answer, Instant now) {
  // Entries past their five minutes are never answered again; dropping them here keeps the cache
  // of a long-running program from growing with every distinct address it ever asked.
  std::erase_if(cache_, [&](const auto& item) {
    const bool stale = now - item.second.stored_at >= kCacheMs || item.first == address;
    if (stale) cache_bytes_ -= item.second.bytes;
    return stale;
  });
  const std::size_t bytes = answerBytes(address, answer.body);
  if (bytes > kCacheBytes) return;
  while (cache_bytes_ + bytes > kCacheBytes && !cache_.empty()) {
    const auto oldest = std::min_element(
        cache_.begin(), cache_.end(),
        [](const auto& a, const auto& b) { return a.second.stored_at < b.second.stored_at; });
    cache_bytes_ -= oldest->second.bytes;
    cache_.erase(oldest);
  }
  cache_[address] = CacheEntry{.stored_at = now, .answer = answer, .bytes = bytes};
  cache_bytes_ += bytes;
}

std::size_t LiveClient::cacheBytes() {
  std::lock_guard lock(mutex_);
  return cache_bytes_;
}

std::size_t LiveClient::markBytes() {
  std::lock_guard lock(mutex_);
  return tableBytes(failure_marks_) + tableBytes(remembered_failures_);
}

bool LiveClient::recentFallback() {
  std::lock_guard lock(mutex_);
  const Instant now = clock_();
  bool recent = false;
  for (auto it = failure_marks_.begin(); it != failure_marks_.end();) {
    if (now - it->second < kFallbackMs) {
      recent = true;
      ++it;
    } else {
      it = failure_marks_.erase(it);
    }
  }
  return recent;
}

LiveClient& liveClient() {
  static LiveClient client(core::settings());
  return client;
}

}  // namespace tarrowind::conditions
