#include "shell/update.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/minisign.hpp"
#include "shell/semver.hpp"
#include "support/local_upstream.hpp"

namespace tarrowind::shell {
namespace {

namespace fs = std::filesystem;

TEST(SemanticVersions, CompareByPrecedence) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  const Case cases[] = {
      {"0.1.76", "0.1.75", 1},         {"v0.1.76", "0.1.75", 1},
      {"0.1.75", "0.1.75", 0},         {"0.1.74", "0.1.75", -1},
      {"0.2.0", "0.1.75", 1},          {"0.1.100", "0.1.75", 1},
      {"0.1.76-beta.1", "0.1.76", -1}, {"0.1.76-beta.2", "0.1.76-beta.10", -1},
      {"0.1.76-alpha", "0.1.76-1", 1}, {"0.1.75+build.9", "0.1.75", 0},
  };
  for (const auto& c : cases) {
    auto a = parseSemanticVersion(c.a);
    auto b = parseSemanticVersion(c.b);
    ASSERT_TRUE(a && b) << c.a << " " << c.b;
    EXPECT_EQ(compareVersions(*a, *b), c.order) << c.a << " vs " << c.b;
  }
  for (const char* bad :
       {"", "1.2", "1.2.3.4", "01.2.3", "1.2.x", "1.2.3-", "vv1.2.3", "1.2.3-a..b"}) {
    EXPECT_FALSE(parseSemanticVersion(bad)) << bad;
  }
}

core::Json manifest(const std::string& version, const std::string& url = "http://h/t.AppImage") {
  return core::Json::parse(R"({"version":")" + version +
                           R"(","notes":"Fixes","pub_date":"2026-12-01T00:00:00Z",
    "platforms":{"windows-x86_64":{"url":"x","signature":"y"},
                 "linux-x86_64-appimage":{"url":")" +
                           url + R"(","signature":"c2ln"}}})");
}

TEST(UpdateManifest, OffersOnlyNewerReleasesForThisPlatform) {
  EXPECT_FALSE(offerFromManifest(manifest("0.1.75"), "0.1.75"));
  EXPECT_FALSE(offerFromManifest(manifest("0.1.74"), "0.1.75"));
  auto offer = offerFromManifest(manifest("v0.1.76"), "0.1.75");
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->entry.url, "http://h/t.AppImage");
  const core::Json object = updateObject(*offer);
  EXPECT_EQ(object["version"], "0.1.76");
  EXPECT_EQ(object["currentVersion"], "0.1.75");
  EXPECT_EQ(object["date"], "2026-12-01T00:00:00Z");
  EXPECT_EQ(object["body"], "Fixes");
  EXPECT_EQ(object["rawJson"]["version"], "v0.1.76");

  auto named = core::Json::parse(
      R"({"name":"0.1.80","platforms":{"linux-x86_64":{"url":"u","signature":"s"}}})");
  ASSERT_TRUE(offerFromManifest(named, "0.1.75"));
  EXPECT_EQ(offerFromManifest(named, "0.1.75")->version, "0.1.80");
}

TEST(UpdateManifest, RefusesManifestsItCannotUse) {
  const char* bad[] = {
      R"([])",
      R"({"version":"soon","platforms":{}})",
      R"({"version":"0.1.76"})",
      R"({"version":"0.1.76","platforms":{"windows-x86_64":{"url":"x","signature":"y"}}})",
      R"({"version":"0.1.76","platforms":{"linux-x86_64-appimage":{"url":"x"}}})",
  };
  for (const char* text : bad) {
    EXPECT_THROW(offerFromManifest(core::Json::parse(text), "0.1.75"), UpdateError) << text;
  }
}

TEST(UpdateEndpoints, PlaceholdersAreFilledPlainOrEncoded) {
  EXPECT_EQ(
      expandEndpoint("https://r/{{target}}/{{arch}}/{{current_version}}?k=%7B%7Bbundle_type%7D%7D",
                     "0.1.75"),
      "https://r/linux/x86_64/0.1.75?k=appimage");
  core::Settings settings;
  settings.release_host = "https://releases.example/";
  EXPECT_EQ(updateConfigFrom(settings, "0.1.75").endpoints,
            std::vector<std::string>{"https://releases.example/latest.json"});
  EXPECT_TRUE(updateConfigFrom(core::Settings{}, "0.1.75").endpoints.empty());
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string base64(const std::string& text) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < text.size(); i += 3) {
    unsigned v =
        (unsigned char)text[i] << 16 | (unsigned char)text[i + 1] << 8 | (unsigned char)text[i + 2];
    for (int s = 18; s >= 0; s -= 6) out += digits[(v >> s) & 63];
  }
  if (i < text.size()) {
    unsigned v = (unsigned char)text[i] << 16;
    if (i + 1 < text.size()) v |= (unsigned char)text[i + 1] << 8;
    out += digits[(v >> 18) & 63];
    out += digits[(v >> 12) & 63];
    out += i + 1 < text.size() ? digits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Keys and signatures made by Debian's minisign in a scratch folder.
class Signed : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("tarrowind-update-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    makeKey("release");
    makeKey("stranger");
    payload_ = "#!/bin/sh\necho synthetic AppImage 0.1.76\n";
    std::ofstream(folder_ / "payload", std::ios::binary) << payload_;
  }
  void TearDown() override { fs::remove_all(folder_); }

  void run(const std::string& command) {
    ASSERT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
  }
  void makeKey(const std::string& name) {
    run(std::string(TARROWIND_MINISIGN) + " -G -W -p " + (folder_ / (name + ".pub")).string() +
        " -s " + (folder_ / (name + ".key")).string());
  }
  // The signature file's text for the payload, with the release's version and platform in the
  // trusted comment as the release host's files carry them.
  std::string sign(const std::string& key, bool legacy,
                   const std::string& comment = "version:0.1.76 platform:linux-x86_64-appimage") {
    const fs::path signature =
        folder_ / ("payload." + key + (legacy ? ".legacy" : "") + ".minisig");
    run(std::string(TARROWIND_MINISIGN) + " -S" + (legacy ? " -l" : "") + " -s " +
        (folder_ / (key + ".key")).string() + " -m " + (folder_ / "payload").string() + " -x " +
        signature.string() + " -t '" + comment + "'");
    return readFile(signature);
  }
  std::string publicKey(const std::string& name) {
    return base64(readFile(folder_ / (name + ".pub")));
  }

  fs::path folder_;
  std::string payload_;
};

TEST_F(Signed, VerifiesBothAlgorithmsAndRejectsEverythingElse) {
  const std::string key = publicKey("release");
  for (bool legacy : {false, true}) {
    const std::string signature = sign("release", legacy);
    EXPECT_EQ(verifyMinisign(payload_, base64(signature), key), std::nullopt) << legacy;
    EXPECT_EQ(verifyMinisign(payload_, signature, readFile(folder_ / "release.pub")), std::nullopt);
    EXPECT_TRUE(verifyMinisign(payload_ + " ", base64(signature), key)) << legacy;
    EXPECT_TRUE(verifyMinisign(payload_, base64(signature), publicKey("stranger"))) << legacy;
    EXPECT_EQ(trustedComment(signature), "version:0.1.76 platform:linux-x86_64-appimage");
    std::string edited = signature;
    edited.replace(edited.find("version:0.1.76"), 14, "version:0.1.99");
    EXPECT_TRUE(verifyMinisign(payload_, base64(edited), key)) << legacy;
  }
  EXPECT_TRUE(verifyMinisign(payload_, "bm90IGEgc2lnbmF0dXJl", key));
  EXPECT_TRUE(verifyMinisign(payload_, base64(sign("release", false)), "bm90IGEga2V5"));
}

TEST_F(Signed, WholeFlowAgainstAReleaseHost) {
  testing::LocalUpstream host;
  const fs::path image = folder_ / "Tarrowind.AppImage";
  std::ofstream(image) << "old image";
  const std::string good_signature = base64(sign("release", false));
  std::string release = manifest("0.1.76", host.base() + "/Tarrowind-0.1.76.AppImage").dump();
  auto publish = [&](const std::string& signature) {
    auto text = core::Json::parse(release);
    text["platforms"]["linux-x86_64-appimage"]["signature"] = signature;
    host.answer("/latest.json", 200, text.dump());
  };
  host.answer("/Tarrowind-0.1.76.AppImage", {200, payload_, {}, "application/octet-stream"});
  core::Settings settings;
  settings.release_host = host.base();
  settings.update_public_key = publicKey("release");
  Updater updater(updateConfigFrom(settings, "0.1.75"), httpGet, image);

  // A signature by another key installs nothing; nor does the release key's signature of an
  // older build.
  publish(base64(sign("stranger", false)));
  EXPECT_EQ(updater.check().value["version"], "0.1.76");
  auto refused = updater.downloadAndInstall();
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.error.find("signature"), std::string::npos) << refused.error;
  publish(base64(sign("release", false, "version:0.1.70 platform:linux-x86_64-appimage")));
  auto rolled_back = updater.downloadAndInstall();
  EXPECT_FALSE(rolled_back.ok);
  EXPECT_NE(rolled_back.error.find("0.1.70"), std::string::npos) << rolled_back.error;
  EXPECT_EQ(readFile(image), "old image");

  publish(good_signature);
  auto installed = updater.downloadAndInstall();
  EXPECT_TRUE(installed.ok) << installed.error;
  EXPECT_EQ(readFile(image), payload_);
  EXPECT_TRUE(fs::status(image).permissions() ==
              (fs::status(image).permissions() | fs::perms::owner_exec));
  for (const auto& entry : fs::directory_iterator(folder_)) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".tarrowind-update-"));
  }

  // 204: current; an error status or missing file: a failure the page can show.
  host.answer("/latest.json", 204, "");
  auto current = updater.check();
  EXPECT_TRUE(current.ok);
  EXPECT_TRUE(current.value.is_null());
  host.answer("/latest.json", 500, "{}");
  EXPECT_FALSE(updater.check().ok);
  publish(good_signature);
  host.answer("/Tarrowind-0.1.76.AppImage", 404, "");
  auto missing = updater.downloadAndInstall();
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("404"), std::string::npos) << missing.error;
}

TEST_F(Signed, RefusesABuildSignedForAnotherVersionOrPlatform) {
  struct Case {
    const char* comment;
    const char* offered;
    const char* running;
    const char* error;  // empty: accepted
  };
  const Case cases[] = {
      {"version:0.1.76 platform:linux-x86_64-appimage", "0.1.76", "0.1.75", ""},
      {"timestamp:1765843200\tfile:Tarrowind.AppImage\tversion:v0.1.76\tplatform:linux-x86_64-"
       "appimage",
       "0.1.76", "0.1.75", ""},
      // An older build, validly signed, served under a newer manifest version.
      {"version:0.1.74 platform:linux-x86_64-appimage", "0.1.76", "0.1.75",
       "the update's signature is for version 0.1.74, the manifest offers 0.1.76"},
      {"version:0.1.75 platform:linux-x86_64-appimage", "0.1.75", "0.1.75",
       "the update's signature is for version 0.1.75, not newer than the running 0.1.75"},
      {"synthetic release", "0.1.76", "0.1.75",
       "the update's signature does not name its version and platform"},
      {"version:0.1.76", "0.1.76", "0.1.75",
       "the update's signature does not name its version and platform"},
      {"version:0.1.76 platform:windows-x86_64", "0.1.76", "0.1.75",
       "the update's signature is for windows-x86_64, not linux-x86_64-appimage"},
  };
  UpdateConfig config;
  config.public_key = publicKey("release");
  const Fetch fetch = [&](const std::string&, std::string_view) {
    return FetchAnswer{200, payload_};
  };
  for (const auto& c : cases) {
    UpdateOffer offer;
    offer.version = c.offered;
    offer.current_version = c.running;
    offer.entry = {"linux-x86_64-appimage", "http://h/t.AppImage",
                   base64(sign("release", false, c.comment))};
    try {
      EXPECT_EQ(downloadVerified(config, offer, fetch), payload_) << c.comment;
      EXPECT_STREQ(c.error, "") << c.comment;
    } catch (const UpdateError& error) {
      EXPECT_STREQ(error.what(), c.error) << c.comment;
    }
  }
}

TEST(UpdaterWithoutSource, FailsInsteadOfClaimingToBeCurrent) {
  Updater updater(updateConfigFrom(core::Settings{}, "0.1.75"), httpGet, std::nullopt);
  EXPECT_EQ(updater.check().error, "no update source is configured");
  EXPECT_FALSE(updater.downloadAndInstall().ok);
  core::Settings keyless;
  keyless.release_host = "http://127.0.0.1:9";
  Updater unverifiable(updateConfigFrom(keyless, "0.1.75"), httpGet, std::nullopt);
  EXPECT_EQ(unverifiable.check().error, "no update public key is configured");
}

}  // namespace
}  // namespace tarrowind::shell
