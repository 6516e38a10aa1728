// The menu stage as the menu scene gets it: its references, the touch area under the screens
// driving the camera, the helpers placed and started, and what a headless build leaves out.
#include <set>
#include <utility>

#include "UITestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "menuscene/EnvironmentController.h"
#include "menuscene/MenuCamera.h"
#include "obstacles/VFX_Manager.h"
#include "scenes/MenuStage.h"
#include "ui/toolkit/UI_Touch.h"

using namespace ui_test;
using Korvel::MenuStage;

namespace {

template <class T>
int CountIn(GameObject& root) {
  int n = root.GetComponent<T>() ? 1 : 0;
  for (Transform* child : root.transform().children()) n += CountIn<T>(child->gameObject());
  return n;
}

class MenuStageTest : public EngineTest {
 protected:
  MenuStage Build(bool visuals) {
    MenuStage stage = Korvel::BuildMenuStage(engine().activeScene(), {.visuals = visuals});
    RunFrames(1);
    return stage;
  }
  GameObject& StageRoot(const MenuStage& stage) { return stage.menuCamera->transform().root()->gameObject(); }
};

TEST_F(MenuStageTest, TheTouchAreaUnderTheScreensTurnsTheView) {
  MenuStage stage = Build(false);
  ASSERT_TRUE(stage.menuCamera && stage.touchArea && stage.turret);
  for (auto* part : {&stage.baseMesh, &stage.pivotMesh, &stage.protectionMesh, &stage.cannonMesh, &stage.turretEngine})
    ASSERT_TRUE(*part) << "every turret part has its renderer, even headless";
  EXPECT_EQ(stage.menuCamera->pointerStatus.Get(), stage.touchArea.Get());

  // A screen's button above the stage takes its touches first.
  GameObject& screens = MakeCanvas(engine(), "Screens", 0);
  MakeBox(engine(), screens, "Button", {0, -700}, {400, 200}).gameObject().AddComponent<Korvel::UI_Touch>();
  RunSeconds(1.1);  // the view is frozen once the stage has gone untouched for a second
  const float heading = stage.menuCamera->origin->localEulerAngles().y;
  TouchDown(0, {540, 260});
  RunFrames(1);
  for (int i = 1; i <= 8; ++i) {
    TouchMove(0, {540.0f + 30 * float(i), 260});
    RunFrames(1);
  }
  EXPECT_FALSE(stage.touchArea->PointerDown);
  TouchUp(0, {780, 260});
  RunFrames(1);
  EXPECT_EQ(stage.menuCamera->origin->localEulerAngles().y, heading) << "a drag on a button turns nothing";

  TouchDown(0, {300, 1200});
  RunFrames(1);
  for (int i = 1; i <= 8; ++i) {
    TouchMove(0, {300.0f + 30 * float(i), 1200});
    RunFrames(1);
  }
  EXPECT_TRUE(stage.touchArea->PointerDown);
  EXPECT_GT(engine::math::DeltaAngle(heading, stage.menuCamera->origin->localEulerAngles().y), 5);
}

TEST_F(MenuStageTest, HeadlessItHasNoMeshesEmittersOrScenery) {
  MenuStage stage = Build(false);
  GameObject& root = StageRoot(stage);
  EXPECT_EQ(CountIn<engine::MeshFilter>(root), 0);
  EXPECT_EQ(CountIn<engine::ParticleSystem>(root), 0);
  EXPECT_EQ(CountIn<Korvel::MovingObject>(root), 0);
  RunSeconds(3);  // the engine ring's pulse runs on its material all the same
  EXPECT_GT(stage.turretEngine->sharedMaterial()->GetColor("_EmissionColor").z, 0);
}

TEST_F(MenuStageTest, WithVisualsItsHelpersAreInPlaceAndItDrawsInFewBatches) {
  MenuStage stage = Build(true);
  GameObject& root = StageRoot(stage);
  ASSERT_NE(Korvel::VFX_Manager::Instance(), nullptr);

  // The ship's thruster burns from the start; the bay's dust starts a second later.
  GameObject* dust = root.transform().Find("Bay Dust") ? &root.transform().Find("Bay Dust")->gameObject() : nullptr;
  ASSERT_NE(dust, nullptr);
  Transform* thruster = root.transform().Find("Thruster");
  ASSERT_NE(thruster, nullptr);
  EXPECT_TRUE(thruster->gameObject().GetComponent<engine::ParticleSystem>()->isPlaying());
  EXPECT_FALSE(dust->GetComponent<engine::ParticleSystem>()->isPlaying());
  RunSeconds(1.1);
  EXPECT_TRUE(dust->GetComponent<engine::ParticleSystem>()->isPlaying());

  auto* environment =
      root.transform().Find("Environment")->gameObject().GetComponent<Korvel::Menu::EnvironmentController>();
  ASSERT_NE(environment, nullptr);
  EXPECT_GE(environment->movingObjects.size(), 6u);
  for (const auto& moving : environment->movingObjects) EXPECT_EQ(moving->startPos.z, 75);

  // Renderers with the same mesh and material draw in one call: the set stays well under 40.
  std::set<std::pair<const engine::Mesh*, const engine::Material*>> batches;
  for (engine::MeshRenderer* r : engine::RenderWorld::Get().renderers())
    if (r->mesh()) batches.insert({r->mesh(), r->sharedMaterial().get()});
  EXPECT_LE(batches.size(), 30u);
}

}  // namespace
