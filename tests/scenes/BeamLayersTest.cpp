// The beam's core and glow layers follow its body: the same two points and the same fade.
#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "scenes/BeamLayers.h"

TEST_F(EngineTest, BeamLayersTakeTheBodysPointsAndFadeEachFrame) {
  engine::GameObject& beam = engine().CreateGameObject("Line");
  auto& body = beam.AddComponent<engine::LineRenderer>();
  auto& layers = beam.AddComponent<Korvel::BeamLayers>();
  layers.body = &body;
  engine::LineRenderer* glow =
      &engine().CreateGameObject("Glow", &beam.transform()).AddComponent<engine::LineRenderer>();
  engine::LineRenderer* core =
      &engine().CreateGameObject("Core", &beam.transform()).AddComponent<engine::LineRenderer>();
  glow->startWidth = 4;
  layers.layers = {glow, core};

  body.SetPosition(0, engine::Vec3(0, 0, -1));
  body.SetPosition(1, engine::Vec3(2, 0, 30));
  body.SetColor(engine::Vec4(1, 1, 1, 0.25f));
  RunFrames(1);
  for (engine::LineRenderer* layer : {glow, core}) {
    EXPECT_EQ(layer->positions(), body.positions());
    EXPECT_FLOAT_EQ(layer->GetColor().w, 0.25f);
  }
  EXPECT_FLOAT_EQ(glow->startWidth, 4) << "each layer keeps its own width";

  body.SetPosition(1, engine::Vec3(-3, 0, 12));  // the beam swept and ends on a nearer rock
  RunFrames(1);
  EXPECT_EQ(core->GetPosition(1), engine::Vec3(-3, 0, 12));
}
