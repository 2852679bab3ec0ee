#include "assets/bundle_table.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "assets/asset_path.hpp"
#include "assets/content_types.hpp"
#include "support/packed_bundle.hpp"

namespace tarrowind::assets {
namespace {

using testing::packedBundle;

const std::map<std::string, std::string> kFiles = {
    {"/index.html", "<p>today</p>"}, {"/find.html", "<p>find</p>"},
    {"/pair.html", "<p>pair</p>"},   {"/guide/index.html", "<p>guide</p>"},
    {"/sw.js", "self.x=1"},          {"/a b.txt", "spaced"},
};

TEST(ResolveAssetKey, FollowsTheLookupOrder) {
  struct Case {
    const char* path;
    const char* key;
  };
  const Case cases[] = {
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/find", "/find.html"},
      {"/find/", "/find.html"},
      {"/pair", "/pair.html"},
      {"/find.html", "/find.html"},
      {"/guide", "/guide/index.html"},
      {"/sw.js", "/sw.js"},
      {"/a%20b.txt", "/a b.txt"},
      {"/api/ai-briefing", "/index.html"},
      {"/../../etc/passwd", "/index.html"},
      {"/%zz", "/index.html"},
  };
  const auto has = [](std::string_view key) { return kFiles.contains(std::string(key)); };
  for (const auto& c : cases) {
    EXPECT_EQ(resolveAssetKey(c.path, has).value_or("none"), c.key) << c.path;
  }
  EXPECT_FALSE(resolveAssetKey("/x", [](std::string_view) { return false; }));
}

TEST(ResolvePageMatch, AnswersUnknownAddressesWithTheNotFoundPage) {
  struct Case {
    const char* path;
    const char* key;
    int status;
  };
  const Case cases[] = {
      {"/", "/index.html", 200},
      {"/find", "/find.html", 200},
      {"/guide/", "/guide/index.html", 200},
      {"/no/such/page", "/404.html", 404},
      {"/api/ai-briefing", "/404.html", 404},
  };
  std::map<std::string, std::string> files = kFiles;
  files["/404.html"] = "<p>not found</p>";
  const auto has = [&files](std::string_view key) { return files.contains(std::string(key)); };
  for (const auto& c : cases) {
    const auto served = resolvePageMatch(c.path, has);
    ASSERT_TRUE(served) << c.path;
    EXPECT_EQ(served->key, c.key) << c.path;
    EXPECT_EQ(served->status, c.status) << c.path;
  }
  // A bundle without the page keeps falling back to the Today page.
  const auto withoutPage = [](std::string_view key) { return kFiles.contains(std::string(key)); };
  EXPECT_EQ(resolvePageMatch("/no/such/page", withoutPage)->key, "/index.html");
}

TEST(ResolveAssetKey, KeepsMalformedEscapes) {
  EXPECT_EQ(percentDecode("/a%2"), "/a%2");
  EXPECT_EQ(percentDecode("%41%zz%"), "A%zz%");
}

TEST(ContentTypeFor, ChoosesByExtension) {
  struct Case {
    const char* key;
    const char* type;
  };
  const Case cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/assets/app.js", "text/javascript; charset=utf-8"},
      {"/style.css", "text/css; charset=utf-8"},
      {"/species-art/snook.png", "image/png"},
      {"/icon.svg", "image/svg+xml"},
      {"/fonts/ibm-plex-sans-400.woff2", "font/woff2"},
      {"/robots.txt", "text/plain; charset=utf-8"},
      {"/data/manatee-zones.geojson", "application/json"},
      {"/manifest.webmanifest", "application/manifest+json"},
      {"/v1.2/LICENSE", "application/octet-stream"},
  };
  for (const auto& c : cases) EXPECT_EQ(contentTypeFor(c.key), c.type) << c.key;
}

TEST(BundleTable, ServesPackedFilesDecompressed) {
  const auto packed = packedBundle(kFiles);
  const auto table = BundleTable::fromPacked(packed);
  EXPECT_EQ(table.size(), kFiles.size());
  const auto find = table.serve("/find");
  ASSERT_TRUE(find);
  EXPECT_EQ(find->key, "/find.html");
  EXPECT_EQ(find->body, "<p>find</p>");
  EXPECT_EQ(find->content_type, "text/html; charset=utf-8");
  EXPECT_EQ(table.serve("/api/ai-briefing")->body, "<p>today</p>");
}

TEST(BundleTable, RefusesMalformedTables) {
  const auto packed = packedBundle(kFiles);
  const std::string bad[] = {"", "TWBUNDLX", packed.substr(0, packed.size() - 1), packed + "x"};
  for (const auto& bytes : bad) {
    EXPECT_THROW(BundleTable::fromPacked(bytes), std::runtime_error) << bytes.size();
  }
  std::string corrupt = packedBundle({{"/index.html", std::string(200, 'a')}});
  corrupt[corrupt.size() - 2] ^= 0x55;
  const auto table = BundleTable::fromPacked(corrupt);
  EXPECT_THROW(table.serve("/"), std::runtime_error);
}

TEST(BundleTable, ReadsAFolderAndAnEmptyOne) {
  const auto folder = std::filesystem::temp_directory_path() / "tarrowind-bundle-folder-test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "fonts");
  std::ofstream(folder / "index.html") << "<p>today</p>";
  std::ofstream(folder / "fonts" / "a.woff2") << "font";
  const auto table = BundleTable::fromFolder(folder);
  EXPECT_EQ(table.serve("/fonts/a.woff2")->body, "font");
  EXPECT_EQ(table.serve("/nowhere")->key, "/index.html");
  std::filesystem::remove_all(folder);
  EXPECT_FALSE(BundleTable::fromFolder(folder).serve("/"));
}

}  // namespace
}  // namespace tarrowind::assets
