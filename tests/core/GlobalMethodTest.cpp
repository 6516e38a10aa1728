/*
 * Checks two stateless helpers at their edges: the text of a credit amount, and the id that
 * belongs to the position nearest a point.
 */
#include <climits>

#include "EngineFixture.h"
#include "core/GlobalMethod.h"

using namespace Korvel;

TEST(GlobalMethodTest, DisplayCreditGroupsThousandsLikeEnUsN0) {
  // The cases sit on both sides of a comma and at both ends of int; INT_MIN matters because its
  // positive counterpart does not fit an int.
  const std::pair<int, const char*> cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {1500, "1,500"},
      {-1500, "-1,500"},
      {-999, "-999"},
      {100000, "100,000"},
      {1234567, "1,234,567"},
      {INT_MAX, "2,147,483,647"},
      {INT_MIN, "-2,147,483,648"},
  };
  for (auto [value, text] : cases) EXPECT_EQ(GlobalMethod::DisplayCredit(value), text) << value;
}

TEST(GlobalMethodTest, NearestPositionTakesTheEarliestOfEquallyNearOnes) {
  const std::vector<engine::Vec3> positions{{5, 0, 0}, {-2, 0, 0}, {0, 2, 0}, {1, 0, 0}};
  const std::vector<int> ids{10, 20, 30, 40};
  EXPECT_EQ(GlobalMethod::FindNearestPositionAndGetID({0, 0, 0}, positions, ids), 40);
  // The distances are 3, 2, 2 and 2, so the first of the three ties, at index 1, gives id 20.
  const std::vector<engine::Vec3> tied{{3, 0, 0}, {0, 0, -2}, {2, 0, 0}, {-2, 0, 0}};
  EXPECT_EQ(GlobalMethod::FindNearestPositionAndGetID({0, 0, 0}, tied, ids), 20);
}

TEST(GlobalMethodTest, NearestPositionOfNothingIsZeroWithAnError) {
  engine::log::Capture cap;
  EXPECT_EQ(GlobalMethod::FindNearestPositionAndGetID({0, 0, 0}, {}, {}), 0);
  EXPECT_TRUE(cap.Contains(engine::LogLevel::Error, "WARNING! NO ELEMENT IN POSITIONS ARRAY"));
}
