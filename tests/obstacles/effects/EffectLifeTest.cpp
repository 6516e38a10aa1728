// Every pooled effect goes back to its pool on its own after its use, with and without visuals,
// and is then reused rather than made anew.
#include "../ObstacleTestKit.h"
#include "obstacles/PooledEffects.h"
#include "obstacles/effects/ElectricMoveEffect.h"
#include "obstacles/effects/FlameEffect.h"

using engine::Vec3;
using Korvel::EffectName;
using Korvel::VFXName;

namespace {

// Takes every effect once, the way its users do, next to a ship so that the ship's effects run
// their whole course.
void UseEveryEffectOnce(engine::Transform& followed) {
  using Korvel::PooledEffects;
  for (size_t i = 0; i < Korvel::EnumNames<EffectName>::names.size(); ++i) {
    engine::GameObject* effect = PooledEffects::Take(EffectName(i), Vec3(0.5f, 0, 0), engine::math::kIdentity);
    ASSERT_NE(effect, nullptr) << Korvel::EnumName(EffectName(i));
    if (auto* sparks = effect->GetComponent<Korvel::ElectricMoveEffect>()) {
      sparks->Init(followed, 2);
      sparks->StopEffect();
    }
  }
  for (size_t i = 0; i < Korvel::EnumNames<VFXName>::names.size(); ++i) {
    engine::GameObject* effect = PooledEffects::Take(VFXName(i), Vec3(30, 0, 0), engine::math::kIdentity);
    ASSERT_NE(effect, nullptr) << Korvel::EnumName(VFXName(i));
    if (auto* flame = effect->GetComponent<Korvel::FlameEffect>()) {
      flame->Init(followed, 2);
      flame->StopEffect();
    } else if (i == size_t(VFXName::AsteroidTrail) || i == size_t(VFXName::CrystalTrail) ||
               i == size_t(VFXName::MissileTrail)) {
      PooledEffects::Release(*effect);  // a trail is let go by its owner
    }
  }
}

template <class Field>
void ExpectAllBack(Field& field) {
  for (size_t i = 0; i < Korvel::EnumNames<EffectName>::names.size(); ++i)
    EXPECT_EQ(field.Active(EffectName(i)), 0) << Korvel::EnumName(EffectName(i));
  for (size_t i = 0; i < Korvel::EnumNames<VFXName>::names.size(); ++i)
    EXPECT_EQ(field.Active(VFXName(i)), 0) << Korvel::EnumName(VFXName(i));
}

}  // namespace

template <bool visuals>
class EffectLife : public ObstacleField {
 public:
  EffectLife() : ObstacleField(visuals) {}
  template <class Name>
  int Active(Name name) {
    return ActiveEffects(name);
  }
  void Run() {
    Ship(Vec3(0));
    engine::GameObject& followed = engine().CreateGameObject("Followed");
    for (int use = 0; use < 2; ++use) {
      UseEveryEffectOnce(followed.transform());
      // The longest: an electric shock, 5 s and 2 s of dying out.
      RunSeconds(7.5);
      ExpectAllBack(*this);
    }
    EXPECT_EQ(pools().Find(EffectName::ElectricDamage)->Instances().size(), 1u) << "reused, not made anew";
    EXPECT_EQ(pools().Find(VFXName::AsteroidFlame)->Instances().size(), 1u);
  }
};

using EffectLifeWithVisuals = EffectLife<true>;
using EffectLifeHeadless = EffectLife<false>;
TEST_F(EffectLifeWithVisuals, EveryEffectReturnsToItsPool) { Run(); }
TEST_F(EffectLifeHeadless, EveryEffectReturnsToItsPool) { Run(); }
