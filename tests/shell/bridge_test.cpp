#include "shell/bridge.hpp"

#include <gtest/gtest.h>

#include "shell/bridge_script.hpp"

namespace tarrowind::shell {
namespace {

constexpr const char* kPage = "tarrowind://app/index.html";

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
    const char* message;
    const char* page;
    const char* error;
  };
  const Case cases[] = {
      {R"({"cmd":"launch","args":{}})", kPage, "Unknown command \"launch\"."},
      {R"({"cmd":"notify","args":{"title":"t"}})", kPage,
       "Command \"notify\" needs the text argument \"body\"."},
      {R"({"cmd":"notify","args":{"title":"t","body":5}})", kPage,
       "Command \"notify\" needs the text argument \"body\"."},
      {R"({"cmd":"notify","args":{"title":null,"body":"b"}})", kPage,
       "Command \"notify\" needs the text argument \"title\"."},
      {R"({"cmd":"notify","args":["t","b"]})", kPage,
       "Command \"notify\" takes an object of named arguments."},
      {R"({"cmd":"notify","args":{"title":"t","body":"b"}})", "https://example.com/",
       "Commands are accepted only from Tarrowind's own pages."},
      {R"({"cmd":"notify","args":{"title":"t","body":"b"}})", "tarrowind://app.example.com/",
       "Commands are accepted only from Tarrowind's own pages."},
      {"not json", kPage, "The bridge received a malformed call."},
      {R"({"args":{}})", kPage, "The bridge received a malformed call."},
  };
  const Bridge bridge = testBridge();
  for (const auto& c : cases) {
    auto accepted = bridge.accept(c.message, c.page);
    ASSERT_TRUE(std::holds_alternative<std::string>(accepted)) << c.message;
    EXPECT_EQ(std::get<std::string>(accepted), c.error) << c.message;
  }
}

TEST(BridgeAccept, PassesAGoodCallAndTreatsMissingArgsAsEmpty) {
  const Bridge bridge = testBridge();
  auto accepted = bridge.accept(R"({"cmd":"notify","args":{"title":"t","body":"b"}})", kPage);
  ASSERT_TRUE(std::holds_alternative<BridgeCall>(accepted));
  const auto& call = std::get<BridgeCall>(accepted);
  EXPECT_EQ(call.command->run(call.args).value, "t");
  EXPECT_TRUE(std::holds_alternative<BridgeCall>(bridge.accept(R"({"cmd":"restart"})", kPage)));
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
