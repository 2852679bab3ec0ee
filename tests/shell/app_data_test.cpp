#include "shell/app_data.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "shell/instance_lock.hpp"

namespace tarrowind::shell {
namespace {

namespace fs = std::filesystem;

EnvLookup fakeEnv(std::map<std::string, std::string> values) {
  return [values](std::string_view name) -> std::optional<std::string> {
    auto found = values.find(std::string(name));
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

TEST(AppDataFolder, PrefersLocalAppDataThenXdgThenHome) {
  struct Case {
    std::map<std::string, std::string> env;
    std::optional<std::string> folder;
  };
  const Case cases[] = {
      {{{"LOCALAPPDATA", "/l"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/l/com.tarrowind.app"},
      {{{"LOCALAPPDATA", ""}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/com.tarrowind.app"},
      {{{"HOME", "/h"}}, "/h/.local/share/com.tarrowind.app"},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    auto folder = appDataFolder(fakeEnv(c.env));
    ASSERT_EQ(folder.has_value(), c.folder.has_value());
    if (folder) {
      EXPECT_EQ(folder->string(), *c.folder);
    }
  }
}

class VersionMarker : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("tarrowind-marker-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    app_data_ = root_ / "com.tarrowind.app";
  }
  void TearDown() override { fs::remove_all(root_); }

  static void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  static std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // A profile laid out as the web view leaves it: caches beside the user's storage, one cache
  // folder nested inside the per-origin store.
  void fillProfile() {
    const fs::path profile = webProfileFolder(app_data_);
    write(profile / "WebKitCache" / "Version 17" / "entry", "cached page");
    write(profile / "serviceworkers" / "registrations.db", "worker");
    write(profile / "storage" / "origin" / "CacheStorage" / "records", "worker cache");
    write(profile / "storage" / "origin" / "IndexedDB" / "photos.sqlite3", "photo");
    write(profile / "localstorage" / "tarrowind_app_0.localstorage", "catches");
  }

  fs::path root_;
  fs::path app_data_;
};

TEST_F(VersionMarker, FirstStartCreatesTheFolderAndWritesTheBareVersion) {
  EXPECT_EQ(checkVersionMarker(app_data_, "0.1.75"), MarkerOutcome::kReset);
  EXPECT_EQ(read(app_data_ / "version.txt"), "0.1.75");
}

TEST_F(VersionMarker, SameVersionWithWhiteSpaceKeepsEverything) {
  fillProfile();
  write(app_data_ / "version.txt", "  0.1.75\r\n");
  EXPECT_EQ(checkVersionMarker(app_data_, "0.1.75"), MarkerOutcome::kCurrent);
  EXPECT_TRUE(fs::exists(webProfileFolder(app_data_) / "WebKitCache"));
  EXPECT_EQ(read(app_data_ / "version.txt"), "  0.1.75\r\n");
}

TEST_F(VersionMarker, OtherVersionClearsCachesAndKeepsTheUsersRecords) {
  fillProfile();
  write(app_data_ / "version.txt", "0.1.74");
  EXPECT_EQ(checkVersionMarker(app_data_, "0.1.75"), MarkerOutcome::kReset);
  const fs::path profile = webProfileFolder(app_data_);
  EXPECT_FALSE(fs::exists(profile / "WebKitCache"));
  EXPECT_FALSE(fs::exists(profile / "serviceworkers"));
  EXPECT_FALSE(fs::exists(profile / "storage" / "origin" / "CacheStorage"));
  EXPECT_EQ(read(profile / "localstorage" / "tarrowind_app_0.localstorage"), "catches");
  EXPECT_EQ(read(profile / "storage" / "origin" / "IndexedDB" / "photos.sqlite3"), "photo");
  EXPECT_EQ(read(app_data_ / "version.txt"), "0.1.75");
}

TEST_F(VersionMarker, NoFolderSkipsTheCheck) {
  EXPECT_EQ(checkVersionMarker(std::nullopt, "0.1.75"), MarkerOutcome::kSkipped);
  EXPECT_FALSE(fs::exists(root_));
}

TEST_F(VersionMarker, UnwritableFolderIsIgnored) {
  write(root_ / "blocker", "a file where the folder should be");
  EXPECT_EQ(checkVersionMarker(root_ / "blocker" / "com.tarrowind.app", "0.1.75"),
            MarkerOutcome::kReset);
}

TEST(InstanceLockTest, SecondHolderIsRefusedUntilTheFirstEnds) {
  const fs::path file = fs::temp_directory_path() /
                        ("tarrowind-lock-" + std::to_string(::getpid())) / "instance.lock";
  {
    InstanceLock first(file);
    EXPECT_TRUE(first.held());
    InstanceLock second(file);
    EXPECT_FALSE(second.held());
  }
  InstanceLock again(file);
  EXPECT_TRUE(again.held());
  fs::remove_all(file.parent_path());
}

}  // namespace
}  // namespace tarrowind::shell
