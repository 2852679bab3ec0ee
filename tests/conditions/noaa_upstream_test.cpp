// NOAA readers end to end: the live client over real HTTP to a server on 127.0.0.1.
#include <gtest/gtest.h>

#include "conditions/live_client.hpp"
#include "conditions/noaa_currents.hpp"
#include "conditions/noaa_gauges.hpp"
#include "conditions/noaa_tides.hpp"
#include "support/local_upstream.hpp"

namespace tarrowind::conditions {
namespace {

using core::Json;

constexpr const char* kDatagetter = "/noaa/api/prod/datagetter";

class NoaaUpstream : public ::testing::Test {
 protected:
  NoaaUpstream() {
    settings.noaa_base = upstream.base() + "/noaa";
    settings.erddap_griddap_base = upstream.base() + "/erddap/griddap";
  }

  tarrowind::testing::LocalUpstream upstream;
  core::Settings settings = core::loadSettings([](std::string_view) { return std::nullopt; });
};

TEST_F(NoaaUpstream, WaterLevelReadOverHttp) {
  // The server answers every query of the path alike, so one body carries both answers.
  upstream.answer(kDatagetter, 200,
                  R"({"data":[{"t":"2026-06-27 12:00","v":"2.31"}],)"
                  R"("predictions":[{"t":"2026-06-27 11:48","v":"1.85"},)"
                  R"({"t":"2026-06-27 12:12","v":"1.90"}]})");
  LiveClient live(settings);
  const WaterLevelRead read = fetchWaterLevelRead({live, settings}, "8726384");
  EXPECT_EQ(read.offset_ft, 0.46);  // 11:48 and 12:12 are equally near; the first is taken
  EXPECT_EQ(upstream.pathHits(kDatagetter), 2);
  EXPECT_EQ(upstream.lastQuery(kDatagetter),
            "product=predictions&interval=6&station=8726384&begin_date=20260627%2011%3A00"
            "&range=2&datum=MLLW&units=english&time_zone=gmt&format=json&application=tarrowind");
  EXPECT_FALSE(live.recentFallback());
}

TEST_F(NoaaUpstream, ServiceRouteCarriesTheQueryUnchanged) {
  settings.service_base = upstream.base() + "/svc";
  upstream.answer("/svc/api/noaa", 200,
                  R"({"predictions":[{"t":"2026-06-27 11:40","v":"2.95","type":"H"}]})");
  LiveClient live(settings);
  const TideExtremes tides =
      fetchTideExtremes({live, settings}, "8725520", {2026, 6, 26}, {2026, 6, 28});
  EXPECT_EQ(tides.extrema.at(0).height_ft, 2.95);
  EXPECT_EQ(upstream.lastQuery("/svc/api/noaa"),
            "product=predictions&application=pelora&datum=MLLW&station=8725520&time_zone=gmt"
            "&units=english&interval=hilo&format=json&begin_date=20260626&end_date=20260628");
  EXPECT_EQ(upstream.pathHits(kDatagetter), 0);
}

TEST_F(NoaaUpstream, DeadUpstreamReadsTheSamplesThroughTheSameParsers) {
  upstream.answer(kDatagetter, 503, "");
  LiveClient live(settings);
  const SourceAccess access{live, settings};
  const core::CivilDate day{2026, 6, 27};

  const auto specific = fetchTideExtremes(access, "8725520", day, day).extrema;
  ASSERT_EQ(specific.size(), 3u);
  EXPECT_EQ(specific[1], (model::TideExtreme{*core::parseIso("2026-06-27T11:40Z"), 2.95, "H"}));
  EXPECT_EQ(fetchTideExtremes(access, "8726384", day, day).extrema.at(1).height_ft, 2.51);
  EXPECT_EQ(fetchLatestWaterTemp(access, "8726384").water_temp_f, 82.4);
  EXPECT_EQ(fetchGaugeTemp(access, "8726384").temp_f, 86.4);
  // The level read asks for predictions at the observation's time: a sampled observation's time
  // is never asked for, so the read fails instead.
  EXPECT_THROW(fetchWaterLevelRead(access, "8726384"), std::runtime_error);

  CurrentDirectionMemory memory;
  const auto currents =
      fetchCurrentEvents(access, "ACT8381", *core::parseIso("2026-06-27T12:00:00Z"), 1, memory);
  ASSERT_EQ(currents.size(), 4u);
  EXPECT_EQ(currents[0],
            (model::CurrentPrediction{*core::parseIso("2026-06-27T08:04Z"), "flood", 0.94}));
  EXPECT_EQ(currents[2].velocity_kt, -1.4);
  EXPECT_TRUE(live.recentFallback());
}

}  // namespace
}  // namespace tarrowind::conditions
