#include "catalogue/station_files.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tarrowind::catalogue {
namespace {

// A reference and a subordinate of it, as the extraction writes them.
const std::string kTideFile = R"({"stations":[
    {"id":"1","name":"Ref","lat":27.5,"lon":-82.5,"type":"reference","duplicate_of":null,
     "constituents":[["M2",1.2,250.5],["K1",0.5,30]],"phase_shift_h":-4.7,
     "datums":{"msl_ft":2.1,"mllw_ft":1.0,"navd88_ft":null},"offsets":null},
    {"id":"2","name":"Sub","name_context":"Bay","lat":27.6,"lon":-82.6,"type":"subordinate",
     "constituents":null,"datums":null,"phase_shift_h":null,"offsets":{"reference_id":"1",
     "high_time_min":12,"low_time_min":-6,"height_kind":"ratio","high_height":0.9,"low_height":1.1}}]})";

// The file with the first occurrence of `from` replaced by `to`.
std::string changed(std::string_view from, std::string_view to) {
  std::string text = kTideFile;
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(ReadTideStations, ReadsReferencesAndSubordinates) {
  const auto stations = readTideStations(kTideFile, "t.json");
  ASSERT_EQ(stations.size(), 2u);
  const TideStation& ref = stations[0];
  EXPECT_TRUE(ref.reference);
  ASSERT_EQ(ref.constants.size(), 2u);
  EXPECT_EQ(ref.constants[0].name, "M2");
  EXPECT_DOUBLE_EQ(ref.constants[0].phase_deg, 250.5);
  EXPECT_DOUBLE_EQ(ref.datums->msl_ft - ref.datums->mllw_ft, 1.1);
  EXPECT_FALSE(ref.datums->navd88_ft);
  EXPECT_EQ(ref.phase_shift_h, -4.7);
  const TideStation& sub = stations[1];
  EXPECT_FALSE(sub.reference);
  EXPECT_EQ(sub.reference_id, "1");
  EXPECT_EQ(sub.name_context, "Bay");
  EXPECT_DOUBLE_EQ(sub.offsets.low_time_min, -6);
  EXPECT_TRUE(sub.offsets.height_ratio);
  EXPECT_FALSE(sub.phase_shift_h);
}

TEST(ReadTideStations, NamesTheFieldAtFault) {
  const struct {
    std::string document;
    std::string message;
  } cases[] = {
      {changed(R"("lat":27.5)", R"("lat":95)"),
       "t.json: stations[0].lat must be a number from -90"},
      {changed(R"("type":"reference")", R"("type":"primary")"),
       "stations[0].type must be reference"},
      {changed(R"("msl_ft":2.1)", R"("msl_ft":"2.1")"), "stations[0].datums.msl_ft must be"},
      {changed(R"("datums":{"msl_ft":2.1,"mllw_ft":1.0,"navd88_ft":null})", R"("datums":null)"),
       "stations[0].datums must be an object"},
      {changed(R"("high_time_min":12,)", ""), "stations[1].offsets.high_time_min must be"},
      {changed("250.5", "400"), "station 1: a constituent must be"},
      {changed(R"("K1")", R"("XX9")"), "station 1: unknown constituent \"XX9\""},
      {changed(R"("name":"Ref")", R"("name":7)"), "stations[0].name must be a text"},
      {changed(R"("phase_shift_h":-4.7)", R"("phase_shift_h":"late")"),
       "stations[0].phase_shift_h"},
      {R"({"stations":{}})", "t.json: stations must be a list"},
      {R"({"stations":[)", "t.json: "},
  };
  for (const auto& c : cases) {
    try {
      readTideStations(c.document, "t.json");
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(ReadCurrentStations, ReadsDirectionsFlowAndOffsets) {
  const auto stations = readCurrentStations(R"({"stations":[
    {"id":"A@7","noaa_id":"A","name":"Pass","lat":27,"lon":-82,"type":"reference",
     "flood_direction_deg":45,"ebb_direction_deg":null,"mean_flow_kt":-0.1,
     "constituents":[["M2",1.5,100]],"offsets":null},
    {"id":"B","noaa_id":"B","name":"Inlet","lat":27.1,"lon":-82.1,"type":"subordinate",
     "constituents":null,"offsets":{"reference_id":"A@7","slack_before_flood_min":5,
     "slack_before_ebb_min":-5,"flood_time_min":10,"ebb_time_min":-10,
     "flood_speed_ratio":0.8,"ebb_speed_ratio":1.2}}]})",
                                            "c.json");
  ASSERT_EQ(stations.size(), 2u);
  EXPECT_EQ(stations[0].noaa_id, "A");
  EXPECT_EQ(stations[0].flood_direction_deg, 45);
  EXPECT_FALSE(stations[0].ebb_direction_deg);
  EXPECT_DOUBLE_EQ(stations[0].mean_flow_kt, -0.1);
  EXPECT_DOUBLE_EQ(stations[1].offsets.ebb_speed_ratio, 1.2);
  EXPECT_EQ(stations[1].reference_id, "A@7");

  EXPECT_THROW(readCurrentStations(R"({"stations":[{"id":"A","noaa_id":"A","name":"P","lat":27,
    "lon":-82,"type":"reference","flood_direction_deg":361,"constituents":[["M2",1,1]]}]})",
                                   "c.json"),
               std::runtime_error);
}

}  // namespace
}  // namespace tarrowind::catalogue
