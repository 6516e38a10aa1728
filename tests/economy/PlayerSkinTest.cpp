// The equipped skin on the ship's turrets in the game scene, and the skin sequence of a showcase.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "EconomyTestKit.h"
#include "economy/PlayerSkin.h"
#include "economy/PlayerSkinSelector.h"
#include "economy/ShopDataManager.h"
#include "economy/ShopManager.h"
#include "economy/TurretSkinPaint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "mission/Ship.h"
#include "scenes/ShipAssembly.h"

namespace economy_test {
namespace {

constexpr int kForge = 2;  // orange glow, 2500 credits

// Null stands for a missing renderer, a renderer without a material and a material without a
// texture alike, so tests assert non-null before asking for the name. The pointer is borrowed: it
// is good only while something else still holds the texture.
const engine::Texture* TextureOf(const engine::MeshRenderer* r) {
  return r && r->sharedMaterial() ? r->sharedMaterial()->texture().get() : nullptr;
}

class PlayerSkinTest : public RestartTest {
 protected:
  // The fixture has no engine until Start has run, so engine(), Shop() and Player() are used only
  // after this.
  void SetUp() override { Start(); }
  // The ship as the game scene builds it, with its looks, after its first frame.
  std::vector<Korvel::PlayerSkin*> BuildShipTurrets() {
    Korvel::BuildShip(engine().activeScene(), true);
    RunFrames(2);
    std::vector<Korvel::PlayerSkin*> skins;
    // Gathers the skins root by root, and callers index into the result: turrets[0] is taken to be
    // the cannon.
    for (engine::Transform* root : engine().activeScene().roots())
      for (auto* skin : root->gameObject().GetComponentsInChildren<Korvel::PlayerSkin>()) skins.push_back(skin);
    return skins;
  }
};

TEST_F(PlayerSkinTest, TheShipsTurretsWearTheEquippedSkin) {
  // Exactly the price, so the purchase just goes through. It comes before the ship is built, and
  // no separate equip call follows: the bought skin is expected to be the selected one already.
  Player().credits = 2500;
  ASSERT_EQ(Korvel::ShopManager::Instance()->BuySkinWithCredits(kForge), Korvel::ShopManager::Purchase::Bought);
  const std::vector<Korvel::PlayerSkin*> turrets = BuildShipTurrets();
  // Stops the test here on a wrong count, which also keeps the turrets[0] and turrets[1] lookups
  // below in range.
  ASSERT_EQ(turrets.size(), 3u) << "the cannon and both missile racks";
  for (Korvel::PlayerSkin* turret : turrets) {
    SCOPED_TRACE(turret->gameObject().transform().parent()->parent()->gameObject().name());
    ASSERT_NE(TextureOf(turret->protectionMesh.Get()), nullptr);
    EXPECT_EQ(TextureOf(turret->protectionMesh.Get())->name(), "skin_forge_protection");
    EXPECT_EQ(TextureOf(turret->cannonMesh.Get())->name(), "skin_forge_cannon");
    EXPECT_EQ(TextureOf(turret->pivotMesh.Get())->name(), "skin_forge_pivot");
    EXPECT_EQ(TextureOf(turret->baseMesh.Get())->name(), "skin_forge_base");
    const engine::Material& protection = *turret->protectionMesh->sharedMaterial();
    EXPECT_EQ(protection.GetColor("_EmissionColor"), engine::Vec4(1.0f, 0.55f, 0.1f, 1));
    EXPECT_FLOAT_EQ(protection.GetFloat("_Metallic"), 0.7f);
    // A turret without light meshes passes this loop unchecked; the size check after it makes sure
    // the cannon has one.
    for (const auto& light : turret->lightMeshes)
      EXPECT_EQ(light->sharedMaterial()->color(), engine::Vec4(1.0f, 0.55f, 0.1f, 1));
  }
  EXPECT_EQ(turrets[0]->lightMeshes.size(), 1u) << "the cannon's emitters glow in the skin's colour";
  // Each part is painted on a material of its own: the shared hull look stays as it was.
  EXPECT_NE(turrets[0]->protectionMesh->sharedMaterial(), turrets[1]->protectionMesh->sharedMaterial());
}

TEST_F(PlayerSkinTest, ASkinIdFoundNowhereLeavesTheAuthoredLook) {
  Shop().turretSkinIDSelected = 77;
  const std::vector<Korvel::PlayerSkin*> turrets = BuildShipTurrets();
  ASSERT_EQ(turrets.size(), 3u);
  for (Korvel::PlayerSkin* turret : turrets) {
    // rfind with position 0 tests only the start of the name: it gives 0 for
    // "skin_forge_protection" and npos for a name without that prefix.
    EXPECT_EQ(TextureOf(turret->protectionMesh.Get())->name().rfind("skin_", 0), std::string::npos);
    for (const auto& light : turret->lightMeshes)
      EXPECT_NE(light->sharedMaterial()->color(), engine::Vec4(0.3f, 0.95f, 0.5f, 1));
  }
}

// Every shipped skin's pictures differ from every other's, part by part.
TEST_F(PlayerSkinTest, EverySkinPaintsDifferently) {
  const auto& catalog = Korvel::ShopDataManager::Instance()->TurretSkinDatas();
  // Without a lower bound an empty catalog would pass, as 0 equals 0 below.
  ASSERT_GE(catalog.size(), 12u);
  // Sets of whole pixel buffers drop duplicates: if two of 12 skins painted the same protection,
  // the set would hold 11 and the size check would fail.
  std::set<std::vector<uint8_t>> protections, cannons;
  for (const auto& skin : catalog) {
    protections.insert(Korvel::TurretSkinPaint::Texture(*skin, Korvel::TurretSkinPaint::Part::Protection)->Pixels());
    cannons.insert(Korvel::TurretSkinPaint::Texture(*skin, Korvel::TurretSkinPaint::Part::Cannon)->Pixels());
  }
  EXPECT_EQ(protections.size(), catalog.size());
  EXPECT_EQ(cannons.size(), catalog.size());
}

// Each step's first number is a wait before its skin appears, so the changes fall at about 0.5,
// 1.0 and 1.5 s. The checks come roughly 0.1 s after each, clear of the frame on which the change
// happens.
TEST_F(PlayerSkinTest, TheSelectorShowsItsStepsOnceInGameTime) {
  engine::GameObject& turret = engine().activeScene().CreateGameObject("Turret");
  auto& skin = turret.AddComponent<Korvel::PlayerSkin>();
  engine::GameObject& part = engine().activeScene().CreateGameObject("Protection", &turret.transform());
  auto& renderer = part.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMaterial(std::make_shared<engine::Material>());
  skin.protectionMesh = &renderer;
  // An id that matches no skin keeps PlayerSkin from painting by itself, so any texture seen later
  // comes from the selector.
  Shop().turretSkinIDSelected = 77;  // nothing on the first frame
  auto& selector = turret.AddComponent<Korvel::PlayerSkinSelector>();
  selector.playerSkin = &skin;
  selector.steps = {{0.5f, 3}, {0.5f, 40}, {0.5f, 5}};
  RunFrames(2);
  EXPECT_EQ(TextureOf(&renderer), nullptr);
  RunSeconds(0.6);
  ASSERT_NE(TextureOf(&renderer), nullptr);
  EXPECT_EQ(TextureOf(&renderer)->name(), "skin_amethyst_protection");
  RunSeconds(0.5);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "names skin 40"));
  // The unknown id 40 is reported and uses up its 0.5 s, but the previous skin stays on and the
  // sequence goes on to skin 5.
  EXPECT_EQ(TextureOf(&renderer)->name(), "skin_amethyst_protection");
  RunSeconds(0.5);
  EXPECT_EQ(TextureOf(&renderer)->name(), "skin_ember_protection");
}

}  // namespace
}  // namespace economy_test
