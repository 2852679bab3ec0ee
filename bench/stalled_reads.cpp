// How long each screen read takes when no live source answers: every source stalling (a listener
// on 127.0.0.1 that takes the connection and never answers) or, with bench/slow_resolver.c
// preloaded, unreachable by name. Each read is timed on a fresh live client (it pays each dead
// source's time limit once) and again on the same client (the failures are remembered).
//
//   tarrowind-stalled-reads stall         every source stalling, timed in this process
//   tarrowind-stalled-reads unresolvable  every source at a ".invalid" name (preload the stub)
//   tarrowind-stalled-reads listen        only the stalling listeners, printed as settings, for
//                                         timing another build's command line against them
// Nothing leaves the machine. bench/stalled-sources.sh runs all three.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "conditions/live_client.hpp"
#include "core/settings.hpp"
#include "reads/ai_facts.hpp"
#include "reads/briefing_read.hpp"
#include "reads/current_reads.hpp"
#include "reads/dashboard_read.hpp"
#include "reads/find_read.hpp"
#include "reads/forecast_read.hpp"
#include "reads/freshwater_read.hpp"
#include "reads/paddle_spots.hpp"
#include "reads/spot_read.hpp"
#include "reads/top_spots_near.hpp"
#include "reads/trip_summary.hpp"

namespace {

using namespace tarrowind;

// Accepts connections and never answers them; closes them all when destroyed.
class StallListener {
 public:
  StallListener() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(fd_, 512);
    socklen_t length = sizeof(address);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
      while (true) {
        const int client = accept(fd_, nullptr, nullptr);
        if (client < 0) return;
        held_.push_back(client);
      }
    });
  }
  ~StallListener() {
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
    for (const int client : held_) close(client);
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::vector<int> held_;
};

// The eight public sources' settings, by the environment name that sets each.
struct Source {
  const char* env;
  std::string core::Settings::*field;
  const char* name;  // its host under ".invalid"
};
const Source kSources[] = {
    {"TARROWIND_NOAA_BASE", &core::Settings::noaa_base, "noaa"},
    {"TARROWIND_OPEN_METEO_BASE", &core::Settings::open_meteo_base, "forecast"},
    {"TARROWIND_MARINE_BASE", &core::Settings::marine_base, "marine"},
    {"TARROWIND_USGS_BASE", &core::Settings::usgs_base, "usgs"},
    {"TARROWIND_ERDDAP_GRIDDAP_BASE", &core::Settings::erddap_griddap_base, "erddap"},
    {"TARROWIND_FWC_BASE", &core::Settings::fwc_base, "fwc"},
    {"TARROWIND_NWS_BASE", &core::Settings::nws_base, "nws"},
    {"TARROWIND_IEM_BASE", &core::Settings::iem_base, "iem"},
};

struct Read {
  const char* name;
  std::function<void(const reads::ReadContext&)> run;
};

std::vector<Read> screenReads() {
  return {
      {"dashboard", [](const auto& ctx) { reads::dashboardRead(ctx); }},
      {"spot", [](const auto& ctx) { reads::spotRead(ctx); }},
      {"compare", [](const auto& ctx) { reads::compareRead(ctx, std::nullopt); }},
      {"find", [](const auto& ctx) { reads::findRead(ctx, "snook", "numbers"); }},
      {"paddle", [](const auto& ctx) { reads::paddleRead(ctx); }},
      {"freshwater", [](const auto& ctx) { reads::freshwaterRead(ctx, "peacock-bass"); }},
      {"forecast", [](const auto& ctx) { reads::forecastRead(ctx); }},
      {"briefing", [](const auto& ctx) { reads::briefingRead(ctx, conditions::kDefaultSpotId); }},
      {"tides", [](const auto& ctx) { reads::currentSpan(ctx); }},
      {"trip-summary", [](const auto& ctx) { reads::tripSummary(ctx); }},
      {"ai-facts", [](const auto& ctx) { reads::aiFacts(ctx); }},
      {"stamp", [](const auto& ctx) { reads::catchStamp(ctx, ctx.now); }},
  };
}

double millisecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void timeReads(const core::Settings& settings) {
  const core::Instant now = core::parseIso("2026-12-15T16:00:00Z").value();
  const conditions::Centre sarasota{"sarasota", 27.336, -82.53};
  double worst_cold = 0, worst_remembered = 0;
  std::printf("%-14s %12s %14s\n", "read", "fresh ms", "remembered ms");
  for (const Read& read : screenReads()) {
    conditions::LiveClient live(settings);
    const reads::ReadContext ctx{live, now, sarasota};
    const double cold = millisecondsOf([&] { read.run(ctx); });
    const double remembered = millisecondsOf([&] { read.run(ctx); });
    worst_cold = std::max(worst_cold, cold);
    worst_remembered = std::max(worst_remembered, remembered);
    std::printf("%-14s %12.0f %14.1f\n", read.name, cold, remembered);
  }
  std::printf("%-14s %12.0f %14.1f\n", "worst", worst_cold, worst_remembered);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  core::Settings settings = core::loadSettings([](std::string_view) { return std::nullopt; });
  settings.service_base.clear();
  if (mode == "unresolvable") {
    for (const Source& source : kSources) {
      settings.*source.field = std::string("http://") + source.name + ".sources.invalid";
    }
    timeReads(settings);
    return 0;
  }
  if (mode != "stall" && mode != "listen") {
    std::cerr << "usage: tarrowind-stalled-reads stall|unresolvable|listen\n";
    return 2;
  }
  std::vector<std::unique_ptr<StallListener>> listeners;
  for (const Source& source : kSources) {
    listeners.push_back(std::make_unique<StallListener>());
    settings.*source.field = listeners.back()->base();
  }
  if (mode == "stall") {
    timeReads(settings);
    return 0;
  }
  for (std::size_t i = 0; i < listeners.size(); ++i) {
    std::cout << kSources[i].env << "=" << listeners[i]->base() << std::endl;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
  }  // until the caller closes our input
  return 0;
}
