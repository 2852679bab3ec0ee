#include "shell/scheme_request.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "server/security.hpp"
#include "shell/content_policy.hpp"

namespace tarrowind::shell {
namespace {

namespace fs = std::filesystem;

SchemeRequest get(std::string path, std::string query = {}) {
  return {"GET", std::move(path), std::move(query), false, false, {}};
}

// The window's pages must live within the same bounds as in a browser on the web service.
TEST(ContentPolicy, IsTheWebServicePolicy) {
  EXPECT_EQ(kContentSecurityPolicy, server::kContentSecurityPolicy);
}

TEST(SchemeRefusal, UnmarkedBodiesAndWritesToPagesAreRefused) {
  struct Case {
    SchemeRequest request;
    int status;
  };
  const Case cases[] = {
      {{"POST", "/engine/analytics", "", true, false, "{}"}, 400},
      {{"POST", "/engine/analytics", "", true, true, "{}"}, 0},
      {{"POST", "/index.html", "", true, true, "x"}, 405},
      {{"PUT", "/find", "", false, false, ""}, 405},
      {get("/find"), 0},
      {get("/engine/catalogue/towns"), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(refusal(c.request).status, c.status) << c.request.method << " " << c.request.path;
  }
}

TEST(SchemeAnswers, PagesComeFromTheBundleWithTheirType) {
  const fs::path folder =
      fs::temp_directory_path() / ("tarrowind-pages-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "index.html") << "<p>today</p>";
  std::ofstream(folder / "pair.html") << "<p>pair</p>";
  std::ofstream(folder / "app.js") << "x()";
  const auto bundle = assets::BundleTable::fromFolder(folder);
  struct Case {
    const char* path;
    const char* body;
    const char* type_start;
  };
  const Case cases[] = {
      {"/pair", "<p>pair</p>", "text/html"},
      {"/api/ai-briefing", "<p>today</p>", "text/html"},
      {"/", "<p>today</p>", "text/html"},
      {"/app.js", "x()", "text/javascript"},
  };
  for (const auto& c : cases) {
    auto answer = answerAsset(bundle, get(c.path));
    EXPECT_EQ(answer.status, 200) << c.path;
    EXPECT_EQ(answer.body, c.body) << c.path;
    EXPECT_TRUE(answer.content_type.starts_with(c.type_start))
        << c.path << " " << answer.content_type;
  }
  EXPECT_EQ(answerAsset(assets::BundleTable::fromFolder(folder / "missing"), get("/")).status, 404);
  fs::remove_all(folder);
}

TEST(SchemeAnswers, EngineRequestsGoThroughTheRouter) {
  auto towns = answerEngine(get("/engine/catalogue/towns"));
  EXPECT_EQ(towns.status, 200);
  EXPECT_TRUE(towns.content_type.starts_with("application/json"));
  auto unknown = answerEngine(get("/engine/read/nothing", "at=2026-06-27T09:00:00Z"));
  EXPECT_EQ(unknown.status, 404);
  EXPECT_NE(unknown.body.find("\"error\""), std::string::npos);
  EXPECT_TRUE(isEngineRequest("/engine/read/dashboard"));
  EXPECT_FALSE(isEngineRequest("/engineering.html"));
}

}  // namespace
}  // namespace tarrowind::shell
