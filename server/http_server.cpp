// Wiring of the routes onto cpp-httplib and the rules every answer passes through.
#include "server/http_server.hpp"

#include <httplib.h>

#include <algorithm>
#include <iostream>
#include <thread>

#include "api/params.hpp"
#include "api/router.hpp"
#include "assets/asset_path.hpp"
#include "assets/bundle_table.hpp"
#include "assets/content_types.hpp"
#include "server/ai_route.hpp"
#include "server/cache_policy.hpp"
#include "server/call_gate.hpp"
#include "server/chart_route.hpp"
#include "server/client_address.hpp"
#include "server/compression.hpp"
#include "server/data_routes.hpp"
#include "server/listen_backlog.hpp"
#include "server/rate_limit.hpp"
#include "server/read_cache.hpp"
#include "server/reply.hpp"
#include "server/security.hpp"
#include "server/slow_clients.hpp"
#include "server/store/sync_store.hpp"
#include "server/sync_route.hpp"
#include "server/worker_pool.hpp"

namespace tarrowind::server {
namespace {

constexpr int kKeepAliveMaxCount = 1000;
// Each read or write of a connection may wait this long; a whole request's headers get
// ServerOptions::header_deadline (SlowClientGuard), since a client can keep each read just under
// the first.
constexpr int kReadTimeoutSeconds = 5;
constexpr int kWriteTimeoutSeconds = 5;
constexpr int kKeepAliveTimeoutSeconds = 5;
// Connections waiting for a worker, per worker, before further ones are answered 503.
constexpr std::size_t kWaitingPerWorker = 4;
// Calls to the AI service at once; each can take a minute.
constexpr std::size_t kMostAiCalls = 4;

core::Instant wallClock() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string peerOf(const httplib::Request& req) {
  return req.remote_addr + ":" + std::to_string(req.remote_port);
}

Reply busyReply() {
  Reply reply = errorReply(503, "the service is busy; try again shortly");
  reply.headers.emplace_back("Retry-After", "5");
  return reply;
}

assets::BundleTable openBundle(const std::filesystem::path& bundle) {
  if (std::filesystem::is_regular_file(bundle)) return assets::BundleTable::fromPackedFile(bundle);
  return assets::BundleTable::fromFolder(bundle);
}

void send(httplib::Response& res, Reply reply) {
  res.status = reply.status;
  for (auto& [name, value] : reply.headers) res.set_header(name, value);
  res.set_content(std::move(reply.body), reply.content_type);
}

// The path and query of a request exactly as sent, before any decoding.
std::string_view rawPath(const httplib::Request& req) {
  const std::string_view target = req.target;
  return target.substr(0, target.find('?'));
}

std::string_view rawQuery(const httplib::Request& req) {
  const std::string_view target = req.target;
  const auto mark = target.find('?');
  return mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
}

std::optional<std::string> param(const httplib::Request& req, const char* name) {
  if (!req.has_param(name)) return std::nullopt;
  return req.get_param_value(name);
}

bool acceptsBrotli(const httplib::Request& req) {
  return req.get_header_value("Accept-Encoding").find("br") != std::string::npos;
}

std::string statusText(int status) {
  switch (status) {
    case 400:
      return "bad request";
    case 404:
      return "not found";
    case 405:
      return "method not allowed";
    case 413:
      return "request body is too large";
    case 414:
      return "address is too long";
    case 416:
      return "range not satisfiable";
    default:
      return status >= 500 ? "internal error" : "request refused";
  }
}

bool carriesRecords(const std::string& path) {
  return path == "/api/sync" || path == "/engine/analytics";
}

// True for "bytes=0-1,5-9": a request for several ranges, which would have the answer repeated
// once per range.
bool asksManyRanges(const httplib::Request& req) {
  return req.get_header_value("Range").find(',') != std::string::npos;
}

// The JSON answer compressed when the client accepts it and the saving is worth a header.
void sendJson(const httplib::Request& req, httplib::Response& res, Reply reply) {
  const std::string encoding = preferredEncoding(req.get_header_value("Accept-Encoding"));
  res.set_header("Vary", "Accept-Encoding");
  if (!encoding.empty() && reply.body.size() >= kSmallestCompressed) {
    reply.body = compressed(reply.body, encoding);
    reply.headers.emplace_back("Content-Encoding", encoding);
  }
  send(res, std::move(reply));
}

}  // namespace

std::size_t defaultThreadCount() {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  return std::max<std::size_t>(16, 8 * static_cast<std::size_t>(cores));
}

struct HttpServer::Impl {
  explicit Impl(ServerOptions opts)
      : options(std::move(opts)),
        store(openSyncStore(options.db, options.sync_quota)),
        bundle(openBundle(options.bundle)),
        data(options.settings),
        chart(options.settings.chart_upstream, options.chart_cache_dir,
              options.chart_cache_max_bytes),
        limiter(options.sync_attempts_per_minute),
        ai_limiter(options.ai_calls_per_client_per_day, nullptr, std::chrono::hours(24)),
        ai_budget(options.ai_server_key_calls_per_day),
        ai{options.settings.ai_api_base, options.settings.regulator_base, options.ai_key,
           [this] { return ai_budget.spend(); }},
        ai_calls(kMostAiCalls),
        outward_calls(std::max<std::size_t>(2, threadsOf(options) / 2)),
        slow_clients(options.header_deadline) {
    if (options.sync_max_bytes == 0) options.sync_max_bytes = kDefaultSyncMaxBytes;
    options.threads = threadsOf(options);
    const std::string own = originOf(options.settings.service_base);
    if (!own.empty()) options.public_origins.push_back(own);
    wire();
  }

  static std::size_t threadsOf(const ServerOptions& o) {
    return o.threads == 0 ? defaultThreadCount() : o.threads;
  }

  void wire();
  httplib::Server::HandlerResponse guard(const httplib::Request& req, httplib::Response& res);
  void serveAsset(const httplib::Request& req, httplib::Response& res) const;
  void answerEngine(const httplib::Request& req, httplib::Response& res);
  std::string clientOf(const httplib::Request& req) const {
    return clientAddress(req.remote_addr, req.get_header_value("X-Forwarded-For"),
                         options.trusted_proxies);
  }
  // Runs `route` when a place among the outward calls is free; 503 at once otherwise.
  template <typename Route>
  void outward(httplib::Response& res, ConcurrencyGate& gate, Route route) {
    const auto ticket = gate.tryEnter();
    if (!ticket) {
      send(res, busyReply());
      return;
    }
    send(res, route());
  }

  ServerOptions options;
  std::unique_ptr<SyncStore> store;
  assets::BundleTable bundle;
  DataRoutes data;
  ChartRoute chart;
  RateLimiter limiter;
  RateLimiter ai_limiter;
  DailyBudget ai_budget;
  AiRouteConfig ai;
  ConcurrencyGate ai_calls;
  ConcurrencyGate outward_calls;
  ReadCache reads;
  SlowClientGuard slow_clients;
  httplib::Server http;
};

httplib::Server::HandlerResponse HttpServer::Impl::guard(const httplib::Request& req,
                                                         httplib::Response& res) {
  using Handled = httplib::Server::HandlerResponse;
  slow_clients.requestStarted(peerOf(req));
  for (auto& [name, value] : securityHeaders()) res.set_header(name, value);
  if (WorkerPool::shedding()) {
    send(res, busyReply());
    res.set_header("Connection", "close");
    return Handled::Handled;
  }
  if (asksManyRanges(req)) {
    // The library cuts every answer it writes into one part per range, a refusal included; the
    // request object is the library's own non-const one, lent here as const.
    const_cast<httplib::Request&>(req).ranges.clear();
    send(res, errorReply(416, "one range at most"));
    return Handled::Handled;
  }
  const std::string origin = req.get_header_value("Origin");
  const bool allowed = originAllowed(origin, req.get_header_value("Host"), options.public_origins);
  if (!origin.empty() && allowed) {
    res.set_header("Access-Control-Allow-Origin", origin);
    res.set_header("Vary", "Origin");
  }
  if (req.method == "OPTIONS") {
    if (!allowed || origin.empty()) {
      send(res, errorReply(403, "origin not allowed"));
      return Handled::Handled;
    }
    res.status = 204;
    res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
    res.set_header("Access-Control-Allow-Headers", "content-type");
    res.set_header("Access-Control-Max-Age", "600");
    return Handled::Handled;
  }
  // A foreign page may not write through a visitor's browser, even where it cannot read.
  if (req.method != "GET" && req.method != "HEAD" && !allowed) {
    send(res, errorReply(403, "origin not allowed"));
    return Handled::Handled;
  }
  const std::size_t cap = carriesRecords(req.path) ? options.sync_max_bytes : kSmallBodyBytes;
  if (req.get_header_value_count("Content-Length") > 0 &&
      req.get_header_value<uint64_t>("Content-Length") > cap) {
    send(res, errorReply(413, "request body is too large"));
    return Handled::Handled;
  }
  return Handled::Unhandled;
}

void HttpServer::Impl::serveAsset(const httplib::Request& req, httplib::Response& res) const {
  const auto served = assets::resolvePageMatch(rawPath(req), [this](std::string_view candidate) {
    return bundle.find(candidate) != nullptr;
  });
  if (!served) {
    send(res, errorReply(404, "not found"));
    return;
  }
  const std::string* key = &served->key;
  // Left unset for a found page: the library then answers a single range with 206.
  if (served->status != 200) res.status = served->status;
  const assets::BundleEntry& entry = *bundle.find(*key);
  const std::string type(assets::contentTypeFor(*key));
  if (const auto lifetime = cacheControlFor(*key)) res.set_header("Cache-Control", *lifetime);
  if (entry.brotli) res.set_header("Vary", "Accept-Encoding");
  // The not-found page goes out whole: the error handler fills an empty body with JSON.
  if (entry.brotli && acceptsBrotli(req) && served->status == 200) {
    // A sized content provider goes out as given: the server's own compression would wrap the
    // stored Brotli bytes a second time.
    res.set_header("Content-Encoding", "br");
    res.set_content_provider(
        entry.stored.size(), type,
        [stored = entry.stored](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          return sink.write(stored.data() + offset, length);
        });
    return;
  }
  res.set_content(assets::plainBytes(entry), type);
}

void HttpServer::Impl::answerEngine(const httplib::Request& req, httplib::Response& res) {
  std::optional<std::string> canonical;
  if (ReadCache::keeps(req.method, req.target)) canonical = ReadCache::canonicalRead(req.target);
  std::optional<api::Response> answer;
  if (canonical) answer = reads.find(*canonical, ReadCache::Clock::now());
  if (!answer) {
    answer = api::handle(req.method, canonical.value_or(req.target), req.body);
    if (canonical) reads.keep(*canonical, *answer, ReadCache::Clock::now());
  }
  sendJson(req, res,
           {answer->status, std::move(answer->content_type), std::move(answer->body), {}});
}

void HttpServer::Impl::wire() {
  http.new_task_queue = [n = options.threads] { return new WorkerPool(n, n * kWaitingPerWorker); };
  // Headers and body go out in separate writes; without this the body waits on a delayed ACK.
  http.set_tcp_nodelay(true);
  http.set_keep_alive_max_count(kKeepAliveMaxCount);
  http.set_keep_alive_timeout(kKeepAliveTimeoutSeconds);
  http.set_read_timeout(kReadTimeoutSeconds);
  http.set_write_timeout(kWriteTimeoutSeconds);
  http.set_payload_max_length(options.sync_max_bytes);
  http.set_pre_routing_handler(
      [this](const httplib::Request& req, httplib::Response& res) { return guard(req, res); });
  http.set_logger([this](const httplib::Request& req, const httplib::Response&) {
    slow_clients.requestFinished(peerOf(req));
  });
  // Also reached for answers the library writes itself (a malformed request line, an address
  // too long), which never pass the guard.
  http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    for (auto& [name, value] : securityHeaders()) res.set_header(name, value);
    if (!res.body.empty()) return;
    send(res, errorReply(res.status, statusText(res.status)));
  });
  http.set_exception_handler(
      [](const httplib::Request&, httplib::Response& res, std::exception_ptr error) {
        try {
          if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
          std::cerr << "tarrowind-server: " << e.what() << '\n';
        } catch (...) {
        }
        send(res, errorReply(500, "internal error"));
      });

  http.Post("/api/sync", [this](const httplib::Request& req, httplib::Response& res) {
    if (!limiter.allow(clientOf(req))) {
      send(res, errorReply(429, "too many sync attempts; try again later"));
      res.set_header("Retry-After", "60");
      return;
    }
    send(res, syncExchange(*store, req.get_param_value("code"), req.body, options.sync_max_bytes,
                           wallClock()));
  });
  http.Get("/api/noaa", [this](const httplib::Request& req, httplib::Response& res) {
    outward(res, outward_calls, [&] { return data.noaa(rawQuery(req)); });
  });
  http.Get("/api/erddap", [this](const httplib::Request& req, httplib::Response& res) {
    outward(res, outward_calls,
            [&] { return data.erddap(req.get_param_value("path"), req.get_param_value("q")); });
  });
  http.Get("/api/redtide", [this](const httplib::Request& req, httplib::Response& res) {
    outward(res, outward_calls, [&] {
      return data.redTide(req.get_param_value("county"), param(req, "lat"), param(req, "lon"));
    });
  });
  http.Get("/api/nexrad", [this](const httplib::Request& req, httplib::Response& res) {
    outward(res, outward_calls,
            [&] { return data.nexrad(req.get_param_value("lat"), req.get_param_value("lon")); });
  });
  http.Get("/api/chart", [this](const httplib::Request& req, httplib::Response& res) {
    outward(res, outward_calls, [&] {
      return chart.tile(req.get_param_value("z"), req.get_param_value("x"),
                        req.get_param_value("y"));
    });
  });
  http.Post("/api/ai-briefing", [this](const httplib::Request& req, httplib::Response& res) {
    if (req.body.size() > kSmallBodyBytes) {  // a chunked body carries no length to check first
      send(res, errorReply(413, "request body is too large"));
      return;
    }
    if (!ai_limiter.allow(clientOf(req))) {
      send(res, jsonReply(429, core::Json{{"error", "Too many AI briefings from here today."},
                                          {"needsKey", false}}));
      res.set_header("Retry-After", "3600");
      return;
    }
    outward(res, ai_calls, [&] {
      try {
        return aiBriefing(ai, api::parseQueryString(rawQuery(req)), req.body);
      } catch (const api::BadParameter&) {
        return errorReply(400, "the query cannot be read");
      }
    });
  });
  for (const char* post_only : {"/api/sync", "/api/ai-briefing"}) {
    http.Get(post_only, [](const httplib::Request&, httplib::Response& res) {
      send(res, errorReply(405, "use POST"));
      res.set_header("Allow", "POST");
    });
  }

  const auto engine = [this](const httplib::Request& req, httplib::Response& res) {
    answerEngine(req, res);
  };
  http.Get("/engine/.*", engine);
  http.Post("/engine/.*", engine);

  http.Get(".*",
           [this](const httplib::Request& req, httplib::Response& res) { serveAsset(req, res); });
  http.Post(".*", [](const httplib::Request&, httplib::Response& res) {
    send(res, errorReply(404, "not found"));
  });
}

HttpServer::HttpServer(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

HttpServer::~HttpServer() { stop(); }

int HttpServer::bind() {
  auto& o = impl_->options;
  if (o.port == 0) {
    o.port = impl_->http.bind_to_any_port(o.bind);
    if (o.port < 0) throw std::runtime_error("cannot bind " + o.bind);
  } else if (!impl_->http.bind_to_port(o.bind, o.port)) {
    throw std::runtime_error("cannot bind " + o.bind + ":" + std::to_string(o.port));
  }
  if (!widenListenBacklog(o.port)) {
    std::cerr << "tarrowind-server: the listen backlog stays at the library's 5\n";
  }
  impl_->slow_clients.watch(o.port);
  return o.port;
}

void HttpServer::run() { impl_->http.listen_after_bind(); }

bool HttpServer::isRunning() const { return impl_->http.is_running(); }

void HttpServer::stop() {
  if (impl_) impl_->http.stop();
}

}  // namespace tarrowind::server
