#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/anim/KeyedCurve.h"

using engine::KeyedCurve;
using engine::Keyframe;

namespace {

struct Sample {
  float time;
  float expected;
};

void ExpectSamples(const KeyedCurve& c, std::initializer_list<Sample> samples) {
  for (const Sample& s : samples) EXPECT_NEAR(c.Evaluate(s.time), s.expected, 1e-5f) << "at time " << s.time;
}

}  // namespace

// Values worked by hand from the Hermite basis h00 = 2t³-3t²+1, h10 = t³-2t²+t, h01 = -2t³+3t²,
// h11 = t³-t², with the tangents scaled by the segment's length.
TEST(KeyedCurve, HermiteBetweenKeysAndHeldOutside) {
  KeyedCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
  ExpectSamples(flat, {{-3, 0}, {0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1, 1}, {7, 1}});

  // Out tangent 2 over a 2 s segment: at t = 0.5, h10·dt·m0 + h01·v1 = 0.125·2·2 + 0.5 = 1.
  KeyedCurve steep({{0, 0, 0, 2}, {2, 1, 0, 0}});
  ExpectSamples(steep, {{1, 1.0f}, {0.5f, 0.71875f}});  // t = 0.25: 0.140625·4 + 0.15625

  // Three keys: the right segment is found for each time.
  KeyedCurve three({{0, 0, 0, 0}, {1, 10, 0, 0}, {3, 4, 0, 0}});
  ExpectSamples(three, {{0.5f, 5}, {1, 10}, {2, 7}, {3, 4}});
}

TEST(KeyedCurve, LinearConstantSteppedAndEmpty) {
  ExpectSamples(KeyedCurve::Linear(0, 0, 4, 8), {{1, 2}, {3, 6}, {4, 8}});
  ExpectSamples(KeyedCurve::Linear(2, 5, 2, 9), {{1, 5}, {3, 9}});  // zero-length: no division by zero
  ExpectSamples(KeyedCurve::Constant(0, 1, 3), {{0.5f, 3}});
  float inf = std::numeric_limits<float>::infinity();
  ExpectSamples(KeyedCurve({{0, 1, 0, inf}, {1, 5, 0, 0}}), {{0.99f, 1}, {1, 5}});
  KeyedCurve empty;
  EXPECT_EQ(empty.Evaluate(2), 0);
  EXPECT_EQ(empty.FirstKeyTime(), 0);
}

TEST(KeyedCurve, KeysStayInTimeOrder) {
  KeyedCurve c({{2, 20, 0, 0}, {0, 0, 0, 0}});
  c.AddKey({1, 10, 0, 0});
  c.AddKey({3, 30, 0, 0});
  ASSERT_EQ(c.length(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(c.keys()[i].time, float(i));
  EXPECT_EQ(c.FirstKeyTime(), 0);
  EXPECT_EQ(c.LastKeyTime(), 3);
  EXPECT_NEAR(c.Evaluate(1), 10, 1e-6f);
}

TEST(KeyedCurve, JsonPairsTakeTangentsFromNeighbours) {
  KeyedCurve c;
  std::string error;
  ASSERT_TRUE(KeyedCurve::FromJson(nlohmann::json::parse("[[0,0],[1,2],[2,0]]"), c, error)) << error;
  // End keys take their segment's slope (2 and -2); the middle one the slope between its
  // neighbours (0).
  EXPECT_FLOAT_EQ(c.keys()[0].outTangent, 2);
  EXPECT_FLOAT_EQ(c.keys()[1].inTangent, 0);
  EXPECT_FLOAT_EQ(c.keys()[2].inTangent, -2);
  // At 0.5: h10·1·2 + h01·2 = 0.125·2 + 0.5·2.
  EXPECT_NEAR(c.Evaluate(0.5f), 1.25f, 1e-6f);

  // Two pairs make a straight line.
  ASSERT_TRUE(KeyedCurve::FromJson(nlohmann::json::parse("[[0,1],[2,5]]"), c, error));
  EXPECT_NEAR(c.Evaluate(0.5f), 2, 1e-6f);
}

TEST(KeyedCurve, JsonObjectsKeepTheirTangentsAndRoundTrip) {
  KeyedCurve c;
  std::string error;
  auto j = nlohmann::json::parse(R"([{"time":0,"value":0,"outTangent":2},{"time":2,"value":1}])");
  ASSERT_TRUE(KeyedCurve::FromJson(j, c, error)) << error;
  EXPECT_NEAR(c.Evaluate(1), 1.0f, 1e-6f);
  KeyedCurve back;
  ASSERT_TRUE(KeyedCurve::FromJson(c.ToJson(), back, error));
  EXPECT_NEAR(back.Evaluate(1), 1.0f, 1e-6f);
  EXPECT_EQ(back.length(), 2u);
}

TEST(KeyedCurve, MalformedJsonIsRefusedWithAReason) {
  struct Case {
    const char* json;
    const char* reason;
  } cases[] = {
      {R"({"time":0})", "list of keys"},
      {R"([[0,1,2]])", "key 0 must be [time, value]"},
      {R"([[0,"a"]])", "key 0 must be [time, value]"},
      {R"([{"value":1}])", "key 0 needs numeric"},
      {R"([{"time":0,"value":1,"inTangent":"x"}])", "\"inTangent\" must be a number"},
      {R"([[1,0],[0,1]])", "key 1 comes before"},
      {R"([true])", "key 0 must be"},
  };
  for (const Case& c : cases) {
    KeyedCurve out = KeyedCurve::Linear(0, 7, 1, 7);
    std::string error;
    EXPECT_FALSE(KeyedCurve::FromJson(nlohmann::json::parse(c.json), out, error)) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
    EXPECT_EQ(out.Evaluate(0.5f), 7) << "a refused curve leaves the old one alone: " << c.json;
  }
}
