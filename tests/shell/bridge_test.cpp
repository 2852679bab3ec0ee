#include "shell/bridge.hpp"

#include <gtest/gtest.h>

#include "shell/bridge_script.hpp"

namespace tarrowind::shell {
namespace {

// A call as the relay posts it from a frame of `origin`.
std::string fromFrame(const std::string& origin, const std::string& rest) {
  return R"({"origin":")" + origin + R"(",)" + rest + "}";
}

const std::string kOwn = "tarrowind://app";

Bridge testBridge() {
  Bridge bridge;
  bridge.add({"notify", {"title", "body"}, false, [](const core::Json& args) {
                return CommandResult::success(args["title"]);
              }});
  bridge.add({"restart", {}, false, [](const core::Json&) { return CommandResult::success(); }});
  return bridge;
}

TEST(BridgeAccept, RefusesBadCallsWithTheirOwnText) {
  struct Case {
    std::string message;
    const char* error;
  };
  const std::string good = R"("cmd":"notify","args":{"title":"t","body":"b"})";
  const std::string own = "Commands are accepted only from Tarrowind's own pages.";
  const Case cases[] = {
      {fromFrame(kOwn, R"("cmd":"launch","args":{})"), "Unknown command \"launch\"."},
      {fromFrame(kOwn, R"("cmd":"notify","args":{"title":"t"})"),
       "Command \"notify\" needs the text argument \"body\"."},
      {fromFrame(kOwn, R"("cmd":"notify","args":{"title":"t","body":5})"),
       "Command \"notify\" needs the text argument \"body\"."},
      {fromFrame(kOwn, R"("cmd":"notify","args":{"title":null,"body":"b"})"),
       "Command \"notify\" needs the text argument \"title\"."},
      {fromFrame(kOwn, R"("cmd":"notify","args":["t","b"])"),
       "Command \"notify\" takes an object of named arguments."},
      // Frames that are not the program's own: another site, a sandboxed frame, look-alikes.
      {fromFrame("https://example.com", good), own.c_str()},
      {fromFrame("null", good), own.c_str()},
      {fromFrame("tarrowind://app.example.com", good), own.c_str()},
      {fromFrame("tarrowind://app/", good), own.c_str()},
      {"{" + good + "}", own.c_str()},
      {R"({"origin":null,)" + good + "}", own.c_str()},
      {"not json", "The bridge received a malformed call."},
      {fromFrame(kOwn, R"("args":{})"), "The bridge received a malformed call."},
  };
  const Bridge bridge = testBridge();
  for (const auto& c : cases) {
    auto accepted = bridge.accept(c.message);
    ASSERT_TRUE(std::holds_alternative<std::string>(accepted)) << c.message;
    EXPECT_EQ(std::get<std::string>(accepted), c.error) << c.message;
  }
}

TEST(BridgeAccept, PassesAGoodCallAndTreatsMissingArgsAsEmpty) {
  const Bridge bridge = testBridge();
  auto accepted =
      bridge.accept(fromFrame(kOwn, R"("cmd":"notify","args":{"title":"t","body":"b"})"));
  ASSERT_TRUE(std::holds_alternative<BridgeCall>(accepted));
  const auto& call = std::get<BridgeCall>(accepted);
  EXPECT_EQ(call.command->run(call.args).value, "t");
  EXPECT_TRUE(
      std::holds_alternative<BridgeCall>(bridge.accept(fromFrame(kOwn, R"("cmd":"restart")"))));
}

TEST(BridgeReply, PacksValuesAndErrorsAndSurvivesInvalidUtf8) {
  EXPECT_EQ(replyText(CommandResult::success()), R"({"ok":true,"value":null})");
  EXPECT_EQ(replyText(CommandResult::failure("no")), R"({"ok":false,"error":"no"})");
  EXPECT_EQ(replyText(CommandResult::success(std::string("a\xff"))),
            "{\"ok\":true,\"value\":\"a\xEF\xBF\xBD\"}");
}

TEST(ExternalLinks, OnlyWebMailAndPhoneAddressesLeave) {
  struct Case {
    const char* address;
    bool leaves;
  };
  const Case cases[] = {
      {"https://myfwc.com/", true},
      {"http://x.org", true},
      {"mailto:a@b.c", true},
      {"tel:+18005551212", true},
      {"", false},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"/find", false},
      {"tarrowind://app/find", false},
  };
  for (const auto& c : cases) EXPECT_EQ(opensExternally(c.address), c.leaves) << c.address;
}

TEST(BridgeScript, DefinesTheFlagAndQuotesEventNames) {
  EXPECT_NE(bridgeScript().find("'desktopHost'"), std::string_view::npos);
  EXPECT_EQ(eventScript("tray://check-update", "null"),
            "window.__TARROWIND__ && window.__TARROWIND__.emit(\"tray://check-update\", null);");
  EXPECT_EQ(eventScript("a\"); evil(\"", "null"),
            R"(window.__TARROWIND__ && window.__TARROWIND__.emit("a\"); evil(\"", null);)");
}

}  // namespace
}  // namespace tarrowind::shell
