// Runs the built tarrowind-engine as a user would and checks its output and exit status.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/local_upstream.hpp"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct Outcome {
  std::string out;
  int status;
};

// `environment` is "NAME=value ..." set for the run only.
Outcome runEngine(const std::string& arguments, const std::string& environment = "") {
  const std::string command =
      "env " + environment + " " + std::string(TARROWIND_ENGINE_CLI) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  Outcome outcome{"", -1};
  if (pipe == nullptr) return outcome;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) outcome.out += buffer.data();
  const int raw = pclose(pipe);
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return outcome;
}

TEST(EngineCli, SkyReadsTheNewMoonDayAtSarasota) {
  const Outcome sky = runEngine("sky --town sarasota --at 2026-07-14T16:00:00Z");
  ASSERT_EQ(sky.status, 0) << sky.out;
  EXPECT_THAT(sky.out, StartsWith("Sarasota, 2026-07-14 (America/New_York)\n"));
  EXPECT_THAT(sky.out, HasSubstr("Moon            new, 0.1% lit\n"));
  EXPECT_THAT(sky.out, HasSubstr("Solunar rating  5 of 5\n"));
  EXPECT_THAT(sky.out, HasSubstr("Moonrise        6:46 AM\n"));
  EXPECT_THAT(sky.out, HasSubstr("Moon overhead   1:58 PM\n"));
  EXPECT_THAT(sky.out, HasSubstr("Major period    12:58 PM to 2:58 PM\n"));
}

TEST(EngineCli, TownsSearchAndList) {
  const Outcome search = runEngine("towns --q \"st pete\"");
  ASSERT_EQ(search.status, 0) << search.out;
  EXPECT_THAT(search.out, StartsWith("st-pete-beach "));
  EXPECT_THAT(search.out, HasSubstr("\nst-petersburg "));

  const Outcome all = runEngine("towns --all");
  ASSERT_EQ(all.status, 0);
  EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), 122);
}

TEST(EngineCli, TidesAndCurrentsForALocalDay) {
  // NOAA's published Pensacola low at 00:22 UTC on 25 September 2026 is 7:22 PM Central.
  const Outcome tides = runEngine("tides --town pensacola --date 2026-09-24");
  ASSERT_EQ(tides.status, 0) << tides.out;
  EXPECT_THAT(tides.out, StartsWith("Pensacola, 2026-09-24 (America/Chicago)\n"));
  EXPECT_THAT(tides.out, HasSubstr("Station         Pensacola (8729840)\n"));
  EXPECT_THAT(tides.out, HasSubstr("Low             7:22 PM"));
  EXPECT_THAT(tides.out, HasSubstr("Range           "));

  const Outcome currents = runEngine("currents --station ACT8381 --date 2026-10-01");
  ASSERT_EQ(currents.status, 0) << currents.out;
  EXPECT_THAT(currents.out, StartsWith("New Pass (ACT8381), 2026-10-01 (America/New_York)\n"));
  EXPECT_THAT(currents.out, HasSubstr("Max ebb"));
  EXPECT_THAT(currents.out, HasSubstr("Slack"));
}

TEST(EngineCli, BadArgumentsGiveOneLineAndStatusTwo) {
  for (const char* arguments :
       {"", "sky --town atlantis", "sky --at yesterday", "weather", "towns --all --q x",
        "sky --bogus", "tides --date 2026-7-1", "tides --town atlantis", "currents",
        "currents --station X",
        // Outside the accepted years, 1900 to 2099.
        "tides --town sarasota --date 9999-12-31", "tides --date 2100-01-01",
        "regs --date 1899-12-31", "currents --station ACT8381 --date 10000-01-01",
        "sky --at 9999-12-31T00:00:00Z", "read tides --at 2100-01-01T00:00:00Z"}) {
    const Outcome bad = runEngine(arguments);
    EXPECT_EQ(bad.status, 2) << arguments << ": " << bad.out;
    EXPECT_THAT(bad.out, StartsWith("tarrowind-engine: ")) << arguments;
    EXPECT_EQ(std::count(bad.out.begin(), bad.out.end(), '\n'), 1) << arguments << ": " << bad.out;
  }
}

TEST(EngineCli, TidesAtTheLastAcceptedDate) {
  const Outcome tides = runEngine("tides --town port-st-joe --date 2099-12-31");
  ASSERT_EQ(tides.status, 0) << tides.out;
  EXPECT_THAT(tides.out, StartsWith("Port St. Joe, 2099-12-31 (America/New_York)\n"));
  EXPECT_THAT(tides.out, HasSubstr("Range           "));
}

TEST(EngineCli, RegsShowsATownsRulesKeepersAndTurns) {
  // Fort Myers lies in the Charlotte Harbor region, where snook reopen on 1 October.
  const Outcome fort_myers = runEngine("regs --town fort-myers --date 2026-09-15");
  ASSERT_EQ(fort_myers.status, 0) << fort_myers.out;
  EXPECT_THAT(fort_myers.out, StartsWith("Fort Myers, 2026-09-15 (Lee County, Gulf state waters, "
                                         "Charlotte Harbor region)\n"));
  EXPECT_THAT(fort_myers.out, HasSubstr("03-01 to 04-30, 10-01 to 11-30 (closed today)\n"));
  const std::string keepers = fort_myers.out.substr(fort_myers.out.find("Keepers today"));
  EXPECT_THAT(keepers, HasSubstr("jack-crevalle     no size limit, 2 fish or 100 lb per day\n"));
  EXPECT_THAT(keepers, ::testing::Not(HasSubstr("snook")));
  EXPECT_THAT(keepers, ::testing::Not(HasSubstr("tarpon")));

  const Outcome pensacola = runEngine("regs --town pensacola --date 2026-10-10");
  ASSERT_EQ(pensacola.status, 0) << pensacola.out;
  EXPECT_THAT(pensacola.out, HasSubstr("Panhandle region)\n"));
  EXPECT_THAT(
      pensacola.out,
      HasSubstr("Season turns in the next 14 days\n"
                "flounder          closes 2026-10-15, in 5 days (last open day 2026-10-14)\n"));

  for (const char* arguments : {"regs --town atlantis", "regs --date 2026-13-01"}) {
    const Outcome bad = runEngine(arguments);
    EXPECT_EQ(bad.status, 2) << arguments << ": " << bad.out;
    EXPECT_THAT(bad.out, StartsWith("tarrowind-engine: ")) << arguments;
  }
}

TEST(EngineCli, SpotsListsTheCuratedSpotsThenTheStructuresNearATown) {
  const Outcome sarasota = runEngine("spots --town sarasota");
  ASSERT_EQ(sarasota.status, 0) << sarasota.out;
  EXPECT_THAT(sarasota.out, StartsWith("Spots near Sarasota\nbird-key-flats "));
  const auto structures = sarasota.out.find("\nStructures near Sarasota\n");
  ASSERT_NE(structures, std::string::npos) << sarasota.out;
  EXPECT_LT(sarasota.out.find("\nnew-pass-sarasota "), structures);
  const auto hart = sarasota.out.find("\nhart-family-reef-bay ");
  ASSERT_NE(hart, std::string::npos) << sarasota.out;
  EXPECT_GT(hart, structures);
  // Boca Grande Pass lies beyond Sarasota's area.
  EXPECT_THAT(sarasota.out, ::testing::Not(HasSubstr("boca-grande-pass")));

  const Outcome key_west = runEngine("spots --town key-west");
  ASSERT_EQ(key_west.status, 0) << key_west.out;
  EXPECT_THAT(key_west.out, StartsWith("Spots near Key West\nnone\n"));

  const Outcome bad = runEngine("spots --town atlantis");
  EXPECT_EQ(bad.status, 2) << bad.out;
  EXPECT_THAT(bad.out, StartsWith("tarrowind-engine: "));
}

TEST(EngineCli, ApiAndReadGoThroughTheRouter) {
  struct Case {
    const char* arguments;
    int status;
    const char* start;  // what the output begins with
    const char* part;   // and holds
  };
  const Case cases[] = {
      {"api '/engine/catalogue/towns?q=wakulla&limit=1'", 0, "{\"towns\":[{\"slug\":\"panacea\"",
       "\"coasts\""},
      {"api '/engine/catalogue/towns?limit=0'", 2, "tarrowind-engine: 400 ", "\"limit\""},
      {"api /engine/nowhere", 2, "tarrowind-engine: 404 ", "/engine/nowhere"},
      {"read no-such-read --town naples", 2, "tarrowind-engine: 404 ", "/engine/read/no-such-read"},
      {"read dashboard --param nokey", 2, "tarrowind-engine: ", "key=value"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = runEngine(c.arguments);
    EXPECT_EQ(outcome.status, c.status) << c.arguments << "\n" << outcome.out;
    EXPECT_THAT(outcome.out, StartsWith(c.start)) << c.arguments;
    EXPECT_THAT(outcome.out, HasSubstr(c.part)) << c.arguments;
  }
}

}  // namespace

// Every public source is pointed at a closed local port, so nothing leaves the machine and every
// request fails at once into its sample.
TEST(EngineCli, SnapshotSaysWhenSamplesStoodIn) {
  std::string offline;
  for (const char* base :
       {"NOAA", "OPEN_METEO", "MARINE", "USGS", "ERDDAP_GRIDDAP", "FWC", "NWS", "IEM"}) {
    offline += std::string(" TARROWIND_") + base + "_BASE=http://127.0.0.1:9";
  }
  const Outcome snapshot = runEngine("snapshot --town sarasota --at 2026-06-27T16:00:00Z", offline);
  ASSERT_EQ(snapshot.status, 0) << snapshot.out;
  EXPECT_THAT(snapshot.out, HasSubstr("\"spot_id\": \"sarasota\""));
  EXPECT_THAT(snapshot.out, HasSubstr("\"sample\": true"));
  EXPECT_THAT(snapshot.out, HasSubstr("\"tide\": {"));

  EXPECT_EQ(runEngine("snapshot --spot no-such-spot", offline).status, 2);
}

// A storm cell moving at 1.7e308 kt once aborted `snapshot` (status 134) and failed every read of
// a snapshot. Now the cell is no reading: the snapshot and the reads answer without it.
TEST(EngineCli, AnImpossibleStormCellCostsOnlyItself) {
  tarrowind::testing::LocalUpstream upstream;
  upstream.answer("/geojson/nexrad_attr.geojson", 200,
                  R"({"features":[{"geometry":{"coordinates":[-82.53,27.336]},"properties":{
                      "drct":270,"sknt":1.7e308,"max_dbz":60,"valid":"2026-06-27T17:06:00Z"}}]})");
  upstream.answer("/alerts/active", 200, R"({"features":[]})");
  std::string environment =
      " TARROWIND_IEM_BASE=" + upstream.base() + " TARROWIND_NWS_BASE=" + upstream.base();
  for (const char* base : {"NOAA", "OPEN_METEO", "MARINE", "USGS", "ERDDAP_GRIDDAP", "FWC"}) {
    environment += std::string(" TARROWIND_") + base + "_BASE=http://127.0.0.1:9";
  }
  const std::string at = " --at 2026-06-27T17:10:00Z";
  const Outcome snapshot = runEngine("snapshot --town sarasota" + at, environment);
  ASSERT_EQ(snapshot.status, 0) << snapshot.out;
  EXPECT_THAT(snapshot.out, HasSubstr("\"recommendation\": \"No active storm threats.\""));
  for (const char* read : {"dashboard", "find", "spot", "paddle", "compare", "briefing"}) {
    const Outcome outcome =
        runEngine(std::string("read ") + read + " --town sarasota" + at, environment);
    EXPECT_EQ(outcome.status, 0) << read << ": " << outcome.out.substr(0, 300);
  }
}
