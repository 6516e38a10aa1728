// The strict reader's nesting limit: deep documents are refused at once with the file and the
// limit named, and brackets inside texts do not count.
#include <gtest/gtest.h>

#include <string>

#include "core/content/StrictJson.h"

using Korvel::ContentProblems;
using Korvel::StrictJson;

namespace {
std::string Nested(int depth, char open, char close) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open == '{' ? "{\"a\": " : "[";
  text += "1";
  text += std::string(size_t(depth), close);
  return text;
}
}  // namespace

TEST(StrictJsonTest, RefusesNestingDeeperThanTheLimit) {
  const int limit = StrictJson::kMaxDepth;
  struct Case {
    int depth;
    char open, close;
  };
  for (const Case& c :
       {Case{limit + 1, '[', ']'}, Case{limit + 1, '{', '}'}, Case{100000, '[', ']'}, Case{1000000, '{', '}'}}) {
    SCOPED_TRACE(c.depth);
    ContentProblems problems;
    EXPECT_FALSE(StrictJson::Parse(Nested(c.depth, c.open, c.close), "deep.json", problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems.Lines()[0].rfind("deep.json: nested more than " + std::to_string(limit) + " levels deep", 0), 0u)
        << problems.Lines()[0];
  }
  // Unclosed brackets are refused for their depth too, before the parser sees them.
  ContentProblems unclosed;
  EXPECT_FALSE(StrictJson::Parse(std::string(200000, '['), "deep.json", unclosed));
  EXPECT_TRUE(unclosed.Contains("nested more than")) << unclosed.Lines()[0];
}

TEST(StrictJsonTest, AcceptsTheLimitAndIgnoresBracketsInTexts) {
  ContentProblems problems;
  auto doc = StrictJson::Parse(Nested(StrictJson::kMaxDepth, '[', ']'), "ok.json", problems);
  EXPECT_TRUE(doc.has_value());
  // 200 opening brackets inside a text, after an escaped quote: not nesting.
  const std::string text = R"({"name": "a \" )" + std::string(200, '[') + R"(", "list": [[1], {"b": [2]}]})";
  doc = StrictJson::Parse(text, "ok.json", problems);
  ASSERT_TRUE(doc.has_value());
  EXPECT_EQ((*doc)["list"][1]["b"][0], 2);
  EXPECT_TRUE(problems.empty()) << problems.Lines()[0];
}

TEST(StrictJsonTest, DuplicateKeysNamedByTheirPathAtAnyDepth) {
  ContentProblems problems;
  const std::string text = R"({"a": [{"x": 1}, {"y": [0, {"z": 1, "z": 2}]}], "b": {"c": {"d": 1, "d": 1}}})";
  EXPECT_FALSE(StrictJson::Parse(text, "dup.json", problems));
  EXPECT_EQ(problems.Lines(), (std::vector<std::string>{"dup.json: a[1].y[1].z: duplicate key \"z\"",
                                                        "dup.json: b.c.d: duplicate key \"d\""}));
}
