// Hit points of obstacles and of the ship: the kill rule, the hit window, the damaged state on the
// reserve, the repair countdown and the two repairs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "combat/Health.h"
#include "mission/ShipHealth.h"

namespace {

using Korvel::Health;
using Korvel::ShipHealth;

class ShipHealthTest : public EngineTest {
 protected:
  // A ship health built asleep, so its authored values are in place when it is first enabled.
  ShipHealth& MakeShip(float maxHealth, float reserve = 3) {
    engine::Template t{"Ship", [&](engine::GameObject& go) {
                         auto& h = go.AddComponent<ShipHealth>();
                         h.maxHealth = maxHealth;
                         h.damagedMaxHealth = reserve;
                       }};
    ShipHealth& health = *engine().Instantiate(t)->GetComponent<ShipHealth>();
    health.TakeDamageEvent.Subscribe([this] { events.push_back("TakeDamage"); });
    health.KilledEvent.Subscribe([this] { events.push_back("Killed"); });
    health.DamagedEvent.Subscribe([this] { events.push_back("Damaged"); });
    health.NotDamagedEvent.Subscribe([this] { events.push_back("NotDamaged"); });
    health.OnTakeDamageValue.Subscribe([this](float d) { events.push_back("Value " + std::to_string(int(d * 10))); });
    health.RepairingEvent.Subscribe([this](float h, float max) { repairs.push_back(h); });
    return health;
  }
  std::vector<std::string> events;
  std::vector<float> repairs;
};

TEST_F(ShipHealthTest, HitSequencesEmptyTheHullThenTheReserve) {
  struct Case {
    float reserve;
    std::vector<float> hits;
    float hull;
    float reserveLeft;
    bool damaged;
    bool killed;
  };
  const Case cases[] = {
      {3, {4}, 6, 3, false, false},
      {3, {4, 8}, 0, -5, true, true},       // the emptying hit counts whole against the reserve
      {3, {10}, 0, -7, true, true},         // one hit of the full hull already kills
      {3, {10, 5}, 0, -7, true, true},      // hits after the kill are ignored
      {20, {10.5f}, 0, 9.5f, true, false},  // damaged, living on the reserve
      {20, {10.5f, 5, 4.5f}, 0, 0, true, true},
  };
  for (const Case& c : cases) {
    events.clear();
    ShipHealth& ship = MakeShip(10, c.reserve);
    RunFrames(1);
    for (float hit : c.hits) ship.TakeDamage(hit);
    SCOPED_TRACE(testing::Message() << "reserve " << c.reserve << ", " << c.hits.size() << " hits");
    EXPECT_FLOAT_EQ(ship._Health(), c.hull);
    EXPECT_FLOAT_EQ(ship.DamagedHealth(), c.reserveLeft);
    EXPECT_EQ(ship.IsDamaged(), c.damaged);
    EXPECT_EQ(ship.IsKilled(), c.killed);
    EXPECT_TRUE(ship.gameObject().activeSelf());  // the ship is never switched off
  }
}

TEST_F(ShipHealthTest, TheKillingHitRaisesKilledBeforeDamaged) {
  ShipHealth& ship = MakeShip(10);
  RunFrames(1);
  ship.TakeDamage(4);
  RunSeconds(0.6);  // the first hit window closes
  events.clear();
  ship.TakeDamage(8);
  EXPECT_EQ(events, (std::vector<std::string>{"TakeDamage", "Value 80", "Killed", "Damaged"}));
}

TEST_F(ShipHealthTest, OneHitWindowPerHalfSecond) {
  ShipHealth& ship = MakeShip(10, 20);
  RunFrames(1);
  ship.TakeDamage(1);
  RunSeconds(0.2);
  ship.TakeDamage(1);
  RunSeconds(0.2);
  ship.TakeDamage(1);
  EXPECT_EQ(events, (std::vector<std::string>{"TakeDamage", "Value 10", "Value 10", "Value 10"}));
  RunSeconds(0.2);  // 0.6 s after the first hit the window is closed again
  ship.TakeDamage(1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "TakeDamage"), 2);
}

TEST_F(ShipHealthTest, RepairsItselfThreeSecondsAfterTheLastHitWindow) {
  ShipHealth& ship = MakeShip(10);
  RunFrames(1);
  ship.TakeDamage(6);
  events.clear();
  RunSeconds(3.4);
  EXPECT_TRUE(repairs.empty()) << "no repair while the countdown runs";
  RunSeconds(0.2);
  ASSERT_FALSE(repairs.empty());
  EXPECT_EQ(events, (std::vector<std::string>{"NotDamaged"}));
  // 6 points at 2 a second: full about 3.5 + 3 s after the hit.
  RunSeconds(2.8);
  EXPECT_LT(ship._Health(), 10);
  RunSeconds(0.4);
  EXPECT_FLOAT_EQ(ship._Health(), 10);
  EXPECT_EQ(std::count(repairs.begin(), repairs.end(), 10.0f), 1) << "RepairingEvent(10, 10) once, at the end";
  EXPECT_FLOAT_EQ(repairs.back(), 10);
}

TEST_F(ShipHealthTest, AHitStopsTheRepairAndRestartsTheCountdown) {
  ShipHealth& ship = MakeShip(10);
  RunFrames(1);
  ship.TakeDamage(6);
  RunSeconds(4.5);  // repairing now
  const float before = ship._Health();
  ASSERT_GT(before, 4);
  ship.TakeDamage(1);
  repairs.clear();
  RunSeconds(3.3);  // the new window closed 0.5 s after the hit; the countdown needs 3 s more
  EXPECT_TRUE(repairs.empty());
  EXPECT_FLOAT_EQ(ship._Health(), before - 1);
  RunSeconds(0.4);
  EXPECT_FALSE(repairs.empty());
  EXPECT_FLOAT_EQ(ship.DamagedHealth(), 3) << "an automatic repair refills the reserve";
}

TEST_F(ShipHealthTest, OnlyTheAutomaticRepairRefillsASpentReserve) {
  ShipHealth& ship = MakeShip(10, 20);
  RunFrames(1);
  ship.TakeDamage(16);  // the hull empties and the whole hit comes off the reserve
  ASSERT_FLOAT_EQ(ship.DamagedHealth(), 4);
  ship.ManualRepair(ship.MaxHealth(), 1);
  RunSeconds(1.2);
  EXPECT_FLOAT_EQ(ship._Health(), 10);
  EXPECT_FLOAT_EQ(ship.DamagedHealth(), 4) << "a manual repair leaves the reserve as it is";
  RunSeconds(2.5);  // 3.5 s after the hit the automatic repair starts
  EXPECT_FLOAT_EQ(ship.DamagedHealth(), 20);
  // The refilled reserve holds: emptying the hull again with a hit of 10 does not kill (the
  // 4 left before would not have held it).
  ship.TakeDamage(10);
  EXPECT_FLOAT_EQ(ship._Health(), 0);
  EXPECT_FALSE(ship.IsKilled());
}

TEST_F(ShipHealthTest, ManualRepairReachesItsTargetInTheGivenTime) {
  ShipHealth& ship = MakeShip(10);
  RunFrames(1);
  ship.TakeDamage(6);
  events.clear();
  ship.ManualRepair(ship.MaxHealth(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"NotDamaged"}));
  RunSeconds(0.9);
  EXPECT_LT(ship._Health(), 10);
  RunSeconds(0.2);
  EXPECT_FLOAT_EQ(ship._Health(), 10);
  EXPECT_FLOAT_EQ(repairs.back(), 10);
}

TEST_F(ShipHealthTest, AnObstacleIsKilledOnceAndSwitchedOff) {
  engine::GameObject& go = engine().CreateGameObject("Rock");
  auto& health = go.AddComponent<Health>();
  health.maxHealth = 3;
  go.SetActive(false);
  go.SetActive(true);  // enabling fills the hit points
  std::vector<std::string> order;
  health.TakeDamageEvent.Subscribe([&] { order.push_back("TakeDamage"); });
  health.KilledEvent.Subscribe([&] { order.push_back("Killed " + std::string(go.activeSelf() ? "on" : "off")); });
  health.OnDeath.Subscribe([&] { order.push_back("OnDeath " + std::string(go.activeSelf() ? "on" : "off")); });
  health.TakeDamage(1);
  EXPECT_FLOAT_EQ(health._Health(), 2);
  health.Kill();
  EXPECT_EQ(order, (std::vector<std::string>{"TakeDamage", "TakeDamage", "Killed on", "OnDeath off"}));
  EXPECT_LE(health._Health(), 0);
  order.clear();
  health.TakeDamage(1);
  EXPECT_TRUE(order.empty());
  go.SetActive(true);
  EXPECT_FLOAT_EQ(health._Health(), 3) << "a reused obstacle starts with full health";
  EXPECT_FALSE(health.IsKilled());
}

}  // namespace
