// The camera's shake: kicks move it off its place and it settles back there within about half a
// second; reduced motion keeps it still; without a shaking camera a kick does nothing.
#include "EngineFixture.h"
#include "combat/ScreenShake.h"
#include "core/GameSettings.h"
#include "engine/core/GameObject.h"
#include "services/AudioSettings.h"

using engine::Vec3;
using Korvel::ScreenShake;

namespace {

class ScreenShakeTest : public EngineTest {
 protected:
  ScreenShakeTest() {
    Korvel::AudioSettings::Use(&settings);
    camera = &engine().CreateGameObject("Camera");
    camera->transform().SetPosition(kRest);
    shake = &camera->AddComponent<ScreenShake>();
    RunFrames(1);
  }
  ~ScreenShakeTest() override { Korvel::AudioSettings::Use(nullptr); }
  // The largest distance from the rest over the next `frames` frames.
  float Farthest(int frames) {
    float far = 0;
    for (int i = 0; i < frames; ++i) {
      RunFrames(1);
      far = std::max(far, glm::length(camera->transform().position() - kRest));
    }
    return far;
  }
  const Vec3 kRest{0, 60, 10};
  Korvel::GameSettings settings = Korvel::AudioSettings::FirstStart();
  engine::GameObject* camera = nullptr;
  ScreenShake* shake = nullptr;
};

TEST_F(ScreenShakeTest, AKickShakesTheCameraOnThePlaneAndItSettlesBack) {
  ScreenShake::Kick(0.6f);
  const float far = Farthest(10);
  EXPECT_GT(far, 0.02f);
  EXPECT_LE(far, shake->maxOffset);
  EXPECT_FLOAT_EQ(camera->transform().position().y, kRest.y) << "the height, and so the scale, stays";
  RunSeconds(0.5);
  EXPECT_EQ(shake->Strength(), 0);
  EXPECT_EQ(camera->transform().position(), kRest);

  ScreenShake::Kick(5);
  EXPECT_EQ(shake->Strength(), 1) << "kicks add up to a full shake at most";
  camera->SetActive(false);
  EXPECT_EQ(camera->transform().position(), kRest) << "switched off mid-shake, it is back at its place";
}

TEST_F(ScreenShakeTest, ReducedMotionKeepsTheCameraStill) {
  settings.reducedMotion = true;
  ScreenShake::Kick(1);
  EXPECT_EQ(Farthest(10), 0);
  engine::Destroy(camera);
  RunFrames(1);
  ScreenShake::Kick(1);  // no camera at all: nothing to do, nothing breaks
}

}  // namespace
