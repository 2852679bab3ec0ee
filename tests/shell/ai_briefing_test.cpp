#include "shell/ai_briefing.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tarrowind::shell {
namespace {

namespace fs = std::filesystem;

// Puts a fake `claude` (a shell script body) alone on the search path for one test.
class FakeClaude : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("tarrowind-claude-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
    const char* path = std::getenv("PATH");
    saved_path_ = path != nullptr ? path : "";
    ::setenv("PATH", folder_.c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", saved_path_.c_str(), 1);
    fs::remove_all(folder_);
  }
  void install(const std::string& body) {
    const fs::path script = folder_ / "claude";
    // Only shell built-ins: the fake is alone on the search path.
    std::ofstream(script) << "#!/bin/sh\ndrain() { while IFS= read -r _; do :; done; }\n"
                          << body << "\n";
    ::chmod(script.c_str(), 0755);
  }

  fs::path folder_;
  std::string saved_path_;
};

TEST_F(FakeClaude, AnswersAndFailuresCarryTheirTexts) {
  struct Case {
    const char* script;
    bool ok;
    std::string text;
  };
  const Case cases[] = {
      // Reads the prompt, answers with blank lines around two lines.
      {R"(drain; printf '\n\n  The bite is on.\nFish the points.  \n\n')", true,
       "The bite is on.\nFish the points."},
      {R"(drain; printf ' \n\t \n')", false, "Claude returned an empty response."},
      {R"(drain; printf 'snook \377\376 here')", true, "snook \xEF\xBF\xBD\xEF\xBF\xBD here"},
      {R"(drain; echo partial; exit 3)", false,
       "The Claude subscription call failed. Make sure you are signed in to Claude Code."},
      // The prompt reaches the tool on its standard input, in print mode.
      {R"(test "$1" = "-p" && IFS= read -r line; printf '%s' "$line")", true, "Which tide?"},
  };
  for (const auto& c : cases) {
    install(c.script);
    auto result = runAiBriefing("Which tide?");
    EXPECT_EQ(result.ok, c.ok) << c.script;
    EXPECT_EQ(result.ok ? result.value.get<std::string>() : result.error, c.text) << c.script;
  }
}

TEST_F(FakeClaude, NoClaudeOnThePathIsAFailedCallNotAMissingTool) {
  // A prompt larger than a pipe's buffer: the interpreter exits before reading it.
  auto result = runAiBriefing(std::string(1 << 20, 'p'));
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error,
            "The Claude subscription call failed. Make sure you are signed in to Claude Code.");
  EXPECT_EQ(runAiBriefing("short").error, result.error);
}

TEST_F(FakeClaude, MissingInterpreterMeansTheToolIsNotAvailable) {
  auto result = runAiBriefing("x", "/nonexistent/sh");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error,
            "Claude Code is not available. Sign in to Claude Code to use the AI briefing on "
            "your subscription.");
}

TEST_F(FakeClaude, AToolThatStopsReadingButSucceedsReportsTheWriteFailure) {
  install("exec 0<&-; sleep 0.2; echo ok");
  auto result = runAiBriefing(std::string(1 << 20, 'p'));
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.error.starts_with("Could not send the prompt to Claude: ")) << result.error;
}

TEST(DecodeAnswer, ReplacesEachBrokenSequenceOnceAndTrims) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"  caf\xC3\xA9 \n", "caf\xC3\xA9"},
      {"a\xE2\x82z", "a\xEF\xBF\xBDz"},                          // truncated three-byte sequence
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // encoded surrogate
      {"\xF0\x9F\x90\x9F", "\xF0\x9F\x90\x9F"},                  // a fish, four bytes
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
      {"\n\n", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeAnswer(c.bytes), c.text);
}

}  // namespace
}  // namespace tarrowind::shell
