// Sound through OpenAL Soft's null driver: a real OpenAL context that needs no
// sound card, so this runs the same on CI as on a desk.
#include <gtest/gtest.h>

#include <cstdlib>

#include "EngineFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/openal/OpenAlDevice.h"
#include "engine/audio/synth/SoundBank.h"

using namespace engine;

namespace {

class OpenAlDeviceTest : public EngineTest {
 protected:
  // OpenAL Soft reads its driver list once, when the process first opens a device.
  static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }
};

TEST_F(OpenAlDeviceTest, PlaysASynthesisedClipOnTheNullDevice) {
  SoundBank bank;
  ASSERT_TRUE(bank.LoadText(
      R"({"sounds": {"zap": {"variants": 2, "layers": [{"wave": "square", "freq": 900, "to": 300, "length": 0.3}]}}})",
      "test"));
  auto device = std::make_unique<OpenAlDevice>();
  OpenAlDevice* al = device.get();
  ASSERT_TRUE(AudioMixer::Get().SetDevice(std::move(device))) << "the null OpenAL device did not open";
  EXPECT_FALSE(al->deviceName().empty());

  auto& source = engine().CreateGameObject("speaker").AddComponent<AudioSource>();
  source.SetClip(bank.Variants("zap")[0]);
  source.Play();
  source.PlayOneShot(bank.Variants("zap")[1], 0.5f);
  RunFrames(2);
  EXPECT_EQ(al->voiceCount(), 2u);
  EXPECT_EQ(al->bufferCount(), 2u);
  EXPECT_TRUE(source.isPlaying());

  // Paused with the application, going on afterwards.
  app().NotifyPause(true);
  RunFrames(1);
  app().NotifyPause(false);
  RunFrames(1);
  EXPECT_TRUE(source.isPlaying());

  source.Stop();
  RunSeconds(0.5);  // the one-shot ends by itself
  EXPECT_EQ(al->voiceCount(), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "OpenAL reported an error";
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
