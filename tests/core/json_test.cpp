#include "core/json.hpp"

#include <gtest/gtest.h>

#include "core/json_limits.hpp"

namespace tarrowind::core {
namespace {

std::string nested(int depth, std::string_view inner = "0") {
  return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
}

TEST(ParseJson, RefusesNestingBeyondTheLimit) {
  EXPECT_NO_THROW(parseJson(nested(kMaxJsonDepth), "doc"));
  try {
    parseJson(nested(kMaxJsonDepth + 1), "doc");
    ADD_FAILURE() << "no failure";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "doc: nested deeper than 256 levels");
  }
  // Brackets inside strings, escaped quotes included, are text and do not count.
  const std::string text = R"(["\"[[[[)" + std::string(400, '[') + R"("])";
  EXPECT_EQ(parseJson(text, "doc")[0].get<std::string>().size(), 405u);
  EXPECT_NO_THROW(parseJson(nested(kMaxJsonDepth, R"("]]]]\"{{{{")"), "doc"));
}

TEST(ParseJson, MalformedTextNamesWhatWasRead) {
  const char* texts[] = {R"({"a":)", "", R"({"v":1e99999})", R"([-5e55552555555])"};
  for (const char* text : texts) {
    try {
      parseJson(text, "answer.json");
      ADD_FAILURE() << "no failure for " << text;
    } catch (const std::runtime_error& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with("answer.json: ")) << error.what();
    }
  }
}

TEST(ParseJsonWithin, KeepsKeyOrderAndTakesTheLastOfDuplicateKeys) {
  // Past the scanned prefix duplicates are found through the index; both paths must agree.
  std::string text = "{";
  for (int i = 0; i < 20; ++i)
    text += "\"k" + std::to_string(19 - i) + "\":" + std::to_string(i) + ",";
  text += R"("k3":"late","k15":"late"})";
  const auto document = parseJsonWithin(text, JsonLimits{});
  ASSERT_TRUE(document);
  ASSERT_EQ(document->size(), 20u);
  EXPECT_EQ(document->begin().key(), "k19");
  EXPECT_EQ((*document)["k3"], "late");
  EXPECT_EQ((*document)["k15"], "late");
  EXPECT_EQ(document->dump(), Json::parse(text).dump());
}

TEST(ParseJsonWithin, RefusesTextBeyondEachLimit) {
  const JsonLimits limits{.max_bytes = 64, .max_depth = 3, .max_keys = 2};
  struct Case {
    std::string text;
    bool accepted;
  } cases[] = {
      {R"({"a":[{"b":1}],"c":null})", true},
      {R"({"a":[{"b":[1]}]})", false},            // four levels
      {R"({"a":1,"b":2,"c":3})", false},          // three keys
      {R"({"a":1,"b":2,"a":3})", true},           // a duplicate is not a new key
      {"[" + std::string(70, ' ') + "]", false},  // over the byte cap
      {R"({"a":1} x)", false},                    // trailing text
      {"\"\xff\"", false},                        // not UTF-8
  };
  for (const auto& [text, accepted] : cases) {
    EXPECT_EQ(parseJsonWithin(text, limits).has_value(), accepted) << text;
  }
  try {
    parseJson(R"({"a":1,"b":2,"c":3})", "body", limits);
    ADD_FAILURE() << "no failure";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "body: an object has more than 2 keys");
  }
}

TEST(ParseJsonWithin, TakesAHundredThousandKeysAndDeepNestingWithoutHarm) {
  std::string many = "{";
  for (int i = 0; i < 100'000; ++i) many += "\"" + std::to_string(i) + "\":0,";
  many.back() = '}';
  const auto document = parseJsonWithin(many, JsonLimits{});
  ASSERT_TRUE(document);
  EXPECT_EQ(document->size(), 100'000u);
  EXPECT_EQ(document->back(), 0);
  EXPECT_FALSE(parseJsonWithin(nested(100'000), kOutsideJsonLimits));
}

}  // namespace
}  // namespace tarrowind::core
