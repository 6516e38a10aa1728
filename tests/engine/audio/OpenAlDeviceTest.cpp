// Sound through OpenAL Soft's wave driver: a real OpenAL context that needs no sound card and
// writes what it mixes to a file, so this runs the same on CI as on a desk and can listen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/openal/OpenAlDevice.h"
#include "engine/audio/synth/SoundBank.h"

using namespace engine;

namespace {

// A folder of this process's own: CTest runs these tests side by side, and two wave drivers
// writing one file made the second device fail to open.
std::filesystem::path Scratch() {
  return std::filesystem::temp_directory_path() / ("korvel-openal-test-" + std::to_string(getpid()));
}
std::filesystem::path MixFile() { return Scratch() / "mix.wav"; }

// The loudest sample of a wave file as OpenAL Soft writes it (16-bit or float PCM, plain or
// extensible), 0..1; -1 when the file cannot be read.
float PeakOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return -1;
  auto u16 = [&](size_t at) { return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8); };
  auto u32 = [&](size_t at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
  int format = 0, bits = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint32_t size = u32(at + 4);
    if (std::memcmp(&bytes[at], "fmt ", 4) == 0) {
      format = u16(at + 8);
      bits = u16(at + 22);
      if (format == 0xFFFE) format = u16(at + 32);  // the sub-format's first two bytes
    } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
      // A file the driver did not get to finish says 0 or too much: what is there counts.
      const size_t end = size == 0 || at + 8 + size > bytes.size() ? bytes.size() : at + 8 + size;
      float peak = 0;
      for (size_t p = at + 8; p + bits / 8 <= end; p += size_t(bits / 8)) {
        float v = 0;
        if (format == 1 && bits == 16) {
          v = float(int16_t(u16(p))) / 32768.0f;
        } else if (format == 3 && bits == 32) {
          std::memcpy(&v, &bytes[p], 4);
        } else {
          return -1;
        }
        peak = std::max(peak, std::fabs(v));
      }
      return peak;
    }
    at += 8 + size + (size & 1);
  }
  return -1;
}

class OpenAlDeviceTest : public EngineTest {
 protected:
  // OpenAL Soft reads its settings once, when the process first opens a device.
  static void SetUpTestSuite() {
    std::filesystem::create_directories(Scratch());
    const std::filesystem::path conf = Scratch() / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers = wave\n[wave]\nfile = " << MixFile().string() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    std::filesystem::remove_all(Scratch(), ec);
  }
};

// The clips are 16-bit: what OpenAL is given must be their samples as they stand (reading them
// as -1..1 values made every sample full scale).
TEST_F(OpenAlDeviceTest, PlaysAClipAtItsOwnLoudness) {
  constexpr int kRate = 22050;
  std::vector<float> tone(size_t(kRate) * 3 / 10);
  for (size_t i = 0; i < tone.size(); ++i)
    tone[i] = 0.25f * std::sin(2 * std::numbers::pi_v<float> * 440 * float(i) / kRate);
  AudioClipPtr clip = AudioClip::Create("tone", tone, 1, kRate);
  ASSERT_TRUE(clip);
  {
    OpenAlDevice device;
    ASSERT_TRUE(device.Open()) << "the wave OpenAL device did not open";
    device.StartVoice(1, clip, 0, VoiceSettings{});
    std::this_thread::sleep_for(std::chrono::milliseconds(600));  // the driver mixes in real time
    device.StopVoice(1);
  }  // closed: the file is complete
  const float peak = PeakOf(MixFile());
  ASSERT_GE(peak, 0) << "cannot read " << MixFile();
  // A quarter-scale tone, panned to the middle of two speakers: about 0.18 in each.
  EXPECT_GT(peak, 0.1f);
  EXPECT_LT(peak, 0.4f);
}

// Music is streamed through a few short buffers: no copy of the whole clip, and a looping one
// goes round its end while one that does not loop stops there.
TEST_F(OpenAlDeviceTest, LongClipsAreStreamedAndGoRoundWhenTheyLoop) {
  constexpr int kRate = 22050;
  std::vector<float> tone(size_t(kRate * (OpenAlDevice::kStreamAbove + 1)));
  for (size_t i = 0; i < tone.size(); ++i)
    tone[i] = 0.25f * std::sin(2 * std::numbers::pi_v<float> * 440 * float(i) / kRate);
  AudioClipPtr clip = AudioClip::Create("music", tone, 1, kRate);
  ASSERT_TRUE(clip);
  {
    OpenAlDevice device;
    ASSERT_TRUE(device.Open());
    const double nearTheEnd = clip->length() - 0.3;
    device.StartVoice(1, clip, nearTheEnd, VoiceSettings{.loop = true});
    device.StartVoice(2, clip, nearTheEnd, VoiceSettings{.loop = false});
    EXPECT_EQ(device.bufferCount(), 0u) << "a streamed clip is not copied whole";
    // Frames in real time until the one-shot stream has played out its last 0.3 s (the mixer
    // runs on a thread of its own: on a loaded machine that takes longer than 0.3 s), then 0.3 s
    // more, well past where the looping one had to go round.
    int frames = 0;
    for (; frames < 500 && device.IsVoicePlaying(2); ++frames) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      device.Update();
    }
    EXPECT_FALSE(device.IsVoicePlaying(2)) << "the other one ended with its clip";
    for (int frame = 0; frame < 15; ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      device.Update();
    }
    EXPECT_TRUE(device.IsVoicePlaying(1)) << "the looping stream went round";
    device.StopVoice(1);
    device.StopVoice(2);
    EXPECT_EQ(device.voiceCount(), 0u);
  }
  const float peak = PeakOf(MixFile());
  EXPECT_GT(peak, 0.1f);
  EXPECT_LT(peak, 0.5f);  // the two together, a quarter scale each
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "OpenAL reported an error";
}

// A quarter-scale 440 Hz tone made as it is read, counting what it was asked for.
class ToneStream final : public AudioStream {
 public:
  ToneStream(size_t first, size_t* made) : at_(first), made_(made) {}
  void Read(std::span<int16_t> out) override {
    for (int16_t& s : out)
      s = AudioClip::ToPcm(0.25f * std::sin(2 * std::numbers::pi_v<float> * 440 * float(at_++) / 22050));
    *made_ += out.size();
  }

 private:
  size_t at_;
  size_t* made_;
};

// A streamed clip is made as it plays: the device asks for a few buffers' worth, then a buffer
// at a time as they are heard, never for the whole clip, and a looping one goes round.
TEST_F(OpenAlDeviceTest, StreamedClipsAreMadeAsTheyPlay) {
  constexpr int kRate = 22050;
  size_t made = 0, openedAt = 0;
  AudioClipPtr clip = AudioClip::CreateStreamed("tone", size_t(kRate) * 30, 1, kRate, [&](size_t first) {
    openedAt = first;
    return std::make_unique<ToneStream>(first, &made);
  });
  ASSERT_TRUE(clip && clip->ready());
  const size_t buffer = size_t(OpenAlDevice::kStreamSeconds * kRate) + 1;
  {
    OpenAlDevice device;
    ASSERT_TRUE(device.Open());
    device.StartVoice(1, clip, clip->length() - 0.3, VoiceSettings{.loop = true});
    EXPECT_EQ(openedAt, size_t((clip->length() - 0.3) * kRate)) << "opened where the voice starts";
    EXPECT_LE(made, OpenAlDevice::kStreamBuffers * buffer) << "only what is queued is made";
    EXPECT_EQ(device.bufferCount(), 0u);
    const size_t queued = made;
    for (int frame = 0; frame < 40; ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      device.Update();
    }
    EXPECT_GT(made, queued) << "refilled as it played";
    EXPECT_LT(made, clip->frameCount() / 4);
    EXPECT_TRUE(device.IsVoicePlaying(1)) << "went round the clip's end";
    device.StopVoice(1);
  }
  const float peak = PeakOf(MixFile());
  EXPECT_GT(peak, 0.1f);
  EXPECT_LT(peak, 0.4f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "OpenAL reported an error";
}

TEST_F(OpenAlDeviceTest, PlaysASynthesisedClipOnTheDevice) {
  SoundBank bank;
  ASSERT_TRUE(bank.LoadText(
      R"({"sounds": {"zap": {"variants": 2, "layers": [{"wave": "square", "freq": 900, "to": 300, "length": 0.3}]}}})",
      "test"));
  auto device = std::make_unique<OpenAlDevice>();
  OpenAlDevice* al = device.get();
  ASSERT_TRUE(AudioMixer::Get().SetDevice(std::move(device))) << "the wave OpenAL device did not open";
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
