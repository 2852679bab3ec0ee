// The router's contract with every front door: unknown routes, bad parameters and failing
// handlers all come back as JSON errors with the right status, and `at` pins "now".
#include "api/router.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace tarrowind::api {
namespace {

core::Json bodyOf(const Response& response) {
  const auto json = core::Json::parse(response.body, nullptr, false);
  EXPECT_FALSE(json.is_discarded()) << response.body;
  return json;
}

TEST(Router, ErrorsAreJsonWithTheirStatus) {
  struct Case {
    const char* method;
    const char* target;
    int status;
    const char* parameter;  // the parameter a 400 names, or nullptr
  };
  const Case cases[] = {
      {"GET", "/engine/catalogue/nothing", 404, nullptr},
      {"GET", "/engine/read/no-such-read", 404, nullptr},
      {"GET", "/elsewhere", 404, nullptr},
      {"POST", "/engine/catalogue/towns", 405, nullptr},
      {"GET", "/engine/catalogue/towns?limit=0", 400, "limit"},
      {"GET", "/engine/catalogue/towns?q=nap&limit=ten", 400, "limit"},
      {"GET", "/engine/catalogue/towns?at=noon", 400, "at"},
      {"GET", "/engine/catalogue/towns?q=%E", 400, "q"},
      {"GET", "/engine/catalogue/lures?species=bluefin-tuna", 400, "species"},
      {"GET", "/engine/catalogue/ramps?kind=canoe", 400, "kind"},
      {"GET", "/engine/catalogue/rules?county=Atlantis", 400, "county"},
      {"GET", "/engine/catalogue/rules?region=atlantis", 400, "region"},
  };
  for (const auto& c : cases) {
    const Response response = handle(c.method, c.target);
    EXPECT_EQ(response.status, c.status) << c.target;
    EXPECT_EQ(response.content_type, kJsonContentType) << c.target;
    const core::Json json = bodyOf(response);
    ASSERT_TRUE(json.contains("error") && json["error"].is_string()) << c.target;
    if (c.parameter != nullptr) {
      EXPECT_EQ(json.value("parameter", ""), c.parameter) << c.target;
      EXPECT_NE(json["error"].get<std::string>().find(c.parameter), std::string::npos) << c.target;
    }
  }
}

TEST(Router, ErrorTextWithBytesThatAreNotUtf8StaysJson) {
  const Response response = handle("GET", "/engine/catalogue/lures?species=%FF%FE");
  EXPECT_EQ(response.status, 400);
  EXPECT_TRUE(bodyOf(response).contains("error"));
}

core::Json echoNow(const Request&, core::Instant now) { return {{"now", core::isoText(now)}}; }
core::Json failsBadly(const Request&, core::Instant) { throw std::runtime_error("disk on fire"); }
core::Json rejectsInput(const Request&, core::Instant) {
  throw std::invalid_argument("body is not a trip list");
}
core::Json throwsNonException(const Request&, core::Instant) { throw 42; }

const Route kTestRoutes[] = {
    {"GET", "/engine/test/now", echoNow},
    {"GET", "/engine/test/fails", failsBadly},
    {"POST", "/engine/test/rejects", rejectsInput},
    {"GET", "/engine/test/throws", throwsNonException},
};

TEST(Router, HandlerFailuresBecomeJsonErrors) {
  struct Case {
    const char* method;
    const char* path;
    int status;
    const char* text;  // part of the error text
  };
  const Case cases[] = {
      {"GET", "/engine/test/fails", 500, "engine failure"},
      {"POST", "/engine/test/rejects", 400, "body is not a trip list"},
      {"GET", "/engine/test/throws", 500, "engine failure"},
  };
  for (const auto& c : cases) {
    const Response response = handleWith(kTestRoutes, {c.method, c.path, {}, {}});
    EXPECT_EQ(response.status, c.status) << c.path;
    const std::string error = bodyOf(response).value("error", "");
    EXPECT_NE(error.find(c.text), std::string::npos) << c.path << ": " << error;
  }
  // The exception's own text is logged, never sent.
  const Response failed = handleWith(kTestRoutes, {"GET", "/engine/test/fails", {}, {}});
  EXPECT_EQ(failed.body.find("disk on fire"), std::string::npos) << failed.body;
}

TEST(Router, AtPinsNowAndItsAbsenceReadsTheClock) {
  const Response pinned = handleWith(
      kTestRoutes, {"GET", "/engine/test/now", {{"at", "2026-06-27T05:30:00-04:00"}}, {}});
  ASSERT_EQ(pinned.status, 200);
  EXPECT_EQ(bodyOf(pinned)["now"], "2026-06-27T09:30:00.000Z");

  using namespace std::chrono;
  const auto clock = [] {
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  };
  const core::Instant before = clock();
  const Response live = handleWith(kTestRoutes, {"GET", "/engine/test/now", {}, {}});
  const core::Instant after = clock();
  const auto now = core::parseIso(bodyOf(live)["now"].get<std::string>());
  ASSERT_TRUE(now.has_value());
  EXPECT_GE(*now, before);
  EXPECT_LE(*now, after);
}

}  // namespace
}  // namespace tarrowind::api
