// The sound catalog (content/sounds.json) and its synthesis: every sound the game plays is
// there with the right number of variants, the clips are audible and within range, the music
// loops are long and seamless, music streamed from any frame is the whole loop's samples there,
// catalog mistakes are reported by file and JSON path, and the whole tracks earlier versions
// cached are cleared away.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "EngineFixture.h"
#include "engine/audio/synth/MusicSynth.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/audio/synth/SoundSynth.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

const std::filesystem::path kCatalog = std::filesystem::path(KORVEL_SOURCE_DIR) / "content" / "sounds.json";

// The clip's samples in -1..1.
std::vector<float> Floats(const AudioClip& clip) {
  std::vector<float> out;
  for (int16_t s : clip.samples()) out.push_back(float(s) / 32767.0f);
  return out;
}

// A streamed clip's samples (interleaved) from frame `first` on, read as the device reads them:
// in buffers of `chunk` frames, going round the end; `count` frames of them.
std::vector<int16_t> Streamed(const AudioClip& clip, size_t first, size_t count, size_t chunk) {
  const size_t channels = size_t(clip.channels());
  std::unique_ptr<AudioStream> stream = clip.OpenStream(first);
  std::vector<int16_t> out(count * channels);
  for (size_t at = 0; stream && at < count; at += chunk)
    stream->Read(std::span<int16_t>(out).subspan(at * channels, std::min(chunk, count - at) * channels));
  return out;
}

std::vector<float> Floats(std::span<const int16_t> pcm) {
  std::vector<float> out;
  for (int16_t s : pcm) out.push_back(float(s) / 32767.0f);
  return out;
}

float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}
float Peak(const AudioClip& clip) { return Peak(Floats(clip)); }

// The catalog is synthesised once for the whole test program (a fraction of a second).
const SoundBank& Catalog() {
  static SoundBank* bank = [] {
    auto* b = new SoundBank;
    b->Load(kCatalog);
    return b;
  }();
  return *bank;
}

TEST(SoundBankTest, EverySoundTheGameNamesIsAuthored) {
  log::Capture log;
  SoundBank bank;
  ASSERT_TRUE(bank.Load(kCatalog));
  EXPECT_EQ(bank.problemCount(), 0) << "see the errors logged above";

  struct Expect {
    const char* name;
    bool variants;  // a sound with 2 to 4 variants; otherwise exactly one clip
  };
  const Expect expected[] = {
      {"touch_small", false},   {"touch_medium", false},      {"touch_big", false},         {"touch_confirm", false},
      {"open_panel", false},    {"close_panel", false},       {"victory", false},           {"defeat", false},
      {"player_damage", false}, {"missile_launch", false},    {"full_cannon_power", false}, {"laser_beam", false},
      {"feedback", false},      {"warning_health_low", true}, {"laser_shot", true},         {"rock_break", true},
      {"crystal_break", true},  {"electric_cloud", true},     {"fire_explosion", true},     {"laser_impact", true},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.name);
    const std::vector<AudioClipPtr>& clips = bank.Variants(e.name);
    if (e.variants) {
      EXPECT_GE(clips.size(), 2u);
      EXPECT_LE(clips.size(), 4u);
    } else {
      EXPECT_EQ(clips.size(), 1u);
    }
    for (const AudioClipPtr& clip : clips) {
      ASSERT_TRUE(clip);
      EXPECT_GE(clip->length(), 0.02);
      EXPECT_LE(clip->length(), 5.0);
      const float peak = Peak(*clip);
      EXPECT_GT(peak, 0.1f) << "too quiet to hear";
      EXPECT_LE(peak, 0.95f) << "clips";
    }
  }
  // The beam plays 4 s and then fades for 0.25 s on one clip.
  ASSERT_TRUE(bank.Clip("laser_beam"));
  EXPECT_GE(bank.Clip("laser_beam")->length(), 4.25);
}

TEST(SoundBankTest, VariantsSoundDifferent) {
  const std::vector<AudioClipPtr>& shots = Catalog().Variants("laser_shot");
  ASSERT_GE(shots.size(), 2u);
  for (size_t i = 1; i < shots.size(); ++i) {
    const auto a = shots[0]->samples(), b = shots[i]->samples();
    EXPECT_FALSE(a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin())) << "variant " << i + 1;
  }
}

TEST(SoundBankTest, TheCatalogsRatesGiveTheClipsTheirs) {
  // Sounds and music at the full 44.1 kHz; the catalog may give the music a rate of its own.
  EXPECT_EQ(Catalog().Variants("laser_shot").front()->frequency(), 44100);
  EXPECT_EQ(Catalog().Music("game")->frequency(), 44100);
  EXPECT_EQ(Catalog().Music("game")->channels(), 2);
  EXPECT_TRUE(Catalog().Music("game")->streamed()) << "made as it plays, never held whole";
  EXPECT_TRUE(Catalog().Music("game")->samples().empty());
  synth::SoundCatalog alone;
  alone.sampleRate = 32000;
  EXPECT_EQ(alone.MusicRate(), 32000) << "without its own rate the music takes the sounds'";
  alone.musicSampleRate = 22050;
  EXPECT_EQ(alone.MusicRate(), 22050);
}

TEST(SoundBankTest, MusicLoopsAreLongAndSeamless) {
  for (const char* name : {"menu", "game"}) {
    SCOPED_TRACE(name);
    AudioClipPtr music = Catalog().Music(name);
    ASSERT_TRUE(music);
    EXPECT_GE(music->length(), 60.0);
    // Twice round, as a player hears it, in the device's buffers.
    ASSERT_EQ(music->channels(), 2);
    const size_t frames = music->frameCount(), samples = 2 * frames;
    const std::vector<int16_t> twice = Streamed(*music, 0, 2 * frames, 11026);
    EXPECT_TRUE(
        std::equal(twice.begin(), twice.begin() + std::ptrdiff_t(samples), twice.begin() + std::ptrdiff_t(samples)))
        << "the second time round is the first";
    const std::vector<float> s = Floats(std::span<const int16_t>(twice).first(samples));
    // Across the loop point each channel moves no more than it does between neighbouring
    // samples elsewhere: notes that ring past the end continue at the start.
    for (size_t c = 0; c < 2; ++c) {
      float largestStep = 0;
      for (size_t i = 2 + c; i < s.size(); i += 2) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 2]));
      EXPECT_LE(std::fabs(s[c] - s[samples - 2 + c]), largestStep) << "channel " << c;
    }
    // The authored level, with headroom: nothing scales or clips it. Both channels together
    // carry what the mono track did (a note in the middle is at −3 dB in each, as the device
    // puts a mono one between two speakers).
    EXPECT_GT(Peak(s), 0.2f);
    EXPECT_LE(Peak(s), 0.95f);
    double total = 0;
    for (float x : s) total += double(x) * x;
    const double dbfs = 10 * std::log10(total / double(frames));
    EXPECT_GT(dbfs, -23);
    EXPECT_LT(dbfs, -15);
    double left = 0, right = 0;
    for (size_t i = 0; i < s.size(); i += 2) left += double(s[i]) * s[i], right += double(s[i + 1]) * s[i + 1];
    EXPECT_NEAR(10 * std::log10(left / right), 0, 1.5) << "balanced between the speakers";
    // The loop has sections: its loudness over 8-second stretches is not one flat drone.
    const size_t stretch = size_t(8 * music->frequency()) * 2;
    float quietest = 1e9f, loudest = 0;
    for (size_t at = 0; at + stretch <= s.size(); at += stretch) {
      double energy = 0;
      for (size_t i = at; i < at + stretch; ++i) energy += double(s[i]) * s[i];
      const float rms = float(std::sqrt(energy / double(stretch)));
      quietest = std::min(quietest, rms);
      loudest = std::max(loudest, rms);
    }
    EXPECT_GT(loudest, quietest * 1.15f);
  }
}

TEST(SoundBankTest, SynthesisIsDeterministic) {
  synth::SoundRecipe r;
  r.variants = 3;
  r.layers = {synth::Layer{synth::Wave::Noise, 440, 0, 0, 0.2f, 0.005f, 0.05f, 0.01f, 0.5f, 2000}};
  EXPECT_EQ(synth::RenderSound(r, 1, 22050), synth::RenderSound(r, 1, 22050));
  synth::MusicRecipe m;
  m.bars = 2;
  m.drums = 0.2f;
  EXPECT_EQ(synth::RenderMusic(m, 8000), synth::RenderMusic(m, 8000));
}

// A short loop whose notes ring past its end (the pad always does), with drums: a stream opened
// anywhere and read in uneven buffers gives exactly the whole loop's samples from there on, round
// the end and on, so a seek, a restart or going round never changes a sample.
TEST(SoundBankTest, MusicStreamedFromAnyFrameIsTheWholeLoop) {
  synth::MusicRecipe m;
  m.bpm = 240;  // a bar a second: 8000 frames
  m.bars = 8;   // hats from bar 2, kicks and snares in bars 4 and 5
  m.drums = 0.2f;
  m.seed = 4;
  constexpr int kRate = 8000;
  const std::vector<float> whole = synth::RenderMusic(m, kRate);  // interleaved left, right
  const size_t length = whole.size() / 2;
  auto at = [&](size_t frame, size_t channel) { return whole[(frame % length) * 2 + channel]; };
  ASSERT_EQ(length, size_t(m.Seconds() * kRate));
  AudioClipPtr clip = synth::MusicClip("loop", m, kRate);
  ASSERT_TRUE(clip && clip->streamed());
  ASSERT_EQ(clip->frameCount(), length);
  ASSERT_GT(Peak(whole), 0.1f);

  struct Case {
    size_t first, chunk;
  } cases[] = {{0, length},
               {0, 977},
               {1, 64},
               {length / 2, 4001},
               {length - 5, 3},
               {length - 1, 1000},
               {16100, 700} /* in a hat */,
               {32100, 256} /* in a kick */,
               {33100, 999} /* a snare */};
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (size_t k = 1; k < 16; ++k) all.push_back({k * length / 16 + k, 512});  // inside drums and tones
  for (const Case& c : all) {
    SCOPED_TRACE(testing::Message() << "from " << c.first << " in buffers of " << c.chunk);
    const std::vector<int16_t> got = Streamed(*clip, c.first, length + 300, c.chunk);
    size_t wrong = 0;
    for (size_t i = 0; i < got.size(); ++i) wrong += got[i] != AudioClip::ToPcm(at(c.first + i / 2, i % 2));
    EXPECT_EQ(wrong, 0u);
  }
  // The stream's own floats too, not only after rounding to 16 bits.
  std::vector<float> part(700);
  synth::MusicStream stream(std::make_shared<const synth::MusicScore>(m, kRate), length - 350);
  stream.Render(part);
  for (size_t i = 0; i < part.size(); ++i) ASSERT_EQ(part[i], at(length - 350 + i / 2, i % 2)) << i;
}

TEST(SoundBankTest, CatalogMistakesNameTheFileAndThePath) {
  struct Case {
    const char* sound;     // the "zap" entry as authored
    const char* expected;  // what the error line must say
  } cases[] = {
      {R"({"layers": [{"gain": 2}]})", "sounds.json: /sounds/zap/layers/0/gain: must be a number from 0 to 1, not 2"},
      {R"({"layers": [{"wave": "sin"}]})", "/sounds/zap/layers/0/wave: must be \"sine\""},
      {R"({"layers": [{"freq": 300}, {"gian": 0.2}]})", "/sounds/zap/layers/1/gian: unknown field"},
      {R"({"layers": []})", "/sounds/zap/layers: must be a non-empty list"},
      {R"({"layers": [{}], "variants": 2.5})", "/sounds/zap/variants: must be a whole number from 1 to 4, not 2.5"},
      {R"({"layers": [{}], "variants": 6})", "/sounds/zap/variants: must be a whole number from 1 to 4, not 6"},
      {R"("loud")", "/sounds/zap: a sound must be an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sound);
    log::Capture log;
    SoundBank bank;
    const std::string text = std::string(R"({"sounds": {"ok": {"layers": [{}]}, "zap": )") + c.sound + "}}";
    ASSERT_TRUE(bank.LoadText(text, "content/sounds.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.expected));
    EXPECT_GE(bank.problemCount(), 1);
    EXPECT_FALSE(bank.Has("zap"));
    EXPECT_TRUE(bank.Has("ok")) << "one faulty sound must not take the others with it";
  }
  {
    log::Capture log;
    SoundBank bank;
    ASSERT_TRUE(bank.LoadText(R"({"music": {"menu": {"chords": [0, 9], "bpm": 10}}})", "content/sounds.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/music/menu/chords: must be a list of scale degrees 0 to 6"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/music/menu/bpm: must be a number from 30 to 240, not 10"));
    EXPECT_FALSE(bank.Music("menu"));
  }
  {
    log::Capture log;
    SoundBank bank;
    EXPECT_FALSE(bank.LoadText("{\"sounds\": {", "content/sounds.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the sound catalog content/sounds.json is not valid JSON"));
    EXPECT_FALSE(bank.Load("/nonexistent/sounds.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/sounds.json"));
  }
}

// Two sounds and a short track, made at once and made later: the same samples either way.
constexpr const char* kSmallCatalog = R"({"sampleRate": 8000,
  "sounds": {"beep": {"layers": [{"freq": 600, "length": 0.1}]},
             "zap": {"layers": [{"wave": "saw", "freq": 300, "to": 900, "length": 0.2}], "variants": 2}},
  "music": {"loop": {"bpm": 120, "bars": 4, "seed": 5}}})";

void ExpectSameSamples(const SoundBank& a, const SoundBank& b) {
  for (const char* name : {"beep", "zap"})
    for (size_t v = 0; v < a.Variants(name).size(); ++v) {
      const auto x = a.Variants(name)[v]->samples(), y = b.Variants(name)[v]->samples();
      EXPECT_TRUE(x.size() == y.size() && !x.empty() && std::equal(x.begin(), x.end(), y.begin())) << name << v;
    }
}

TEST(SoundBankTest, MadeLaterTheClipsAreThereAtOnceAndThePreferredAreMadeFirst) {
  SoundBank now;
  ASSERT_TRUE(now.LoadText(kSmallCatalog, "test"));
  EXPECT_TRUE(now.ready());

  SoundBank later;
  ASSERT_TRUE(later.LoadText(kSmallCatalog, "test", SoundBank::Making::Later));
  EXPECT_FALSE(later.ready());
  ASSERT_EQ(later.Variants("zap").size(), 2u);
  for (const AudioClipPtr& clip : {later.Clip("beep"), later.Variants("zap")[1]}) {
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->ready()) << clip->name();
  }
  EXPECT_EQ(later.Clip("beep")->frameCount(), now.Clip("beep")->frameCount());
  // The music needs no making: it is ready at once, and made as it plays.
  ASSERT_TRUE(later.Music("loop"));
  EXPECT_TRUE(later.Music("loop")->ready());
  EXPECT_EQ(later.Music("loop")->frameCount(), now.Music("loop")->frameCount());

  // What the first scene plays first; what is not named follows in the catalog's order.
  later.Prefer({"loop", "zap"});
  std::vector<std::string> order;
  auto note = [&](const std::string& name, const AudioClipPtr& clip) {
    if (clip->ready() && std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
  };
  int steps = 0;
  while (!later.MakeSome(0) && steps < 100) {
    ++steps;
    note("zap#1", later.Variants("zap")[0]);
    note("zap#2", later.Variants("zap")[1]);
    note("beep", later.Clip("beep"));
  }
  EXPECT_GE(steps, 2) << "a slice makes one sound at a time";
  EXPECT_EQ(order, (std::vector<std::string>{"zap#1", "zap#2"}));
  EXPECT_TRUE(later.Clip("beep")->ready());
  ExpectSameSamples(now, later);
}

TEST(SoundBankTest, MadeInTheBackgroundTheyAreTheSameAndABankLeftEarlyStopsItsThread) {
  SoundBank now;
  ASSERT_TRUE(now.LoadText(kSmallCatalog, "test"));
  SoundBank background;
  ASSERT_TRUE(background.LoadText(kSmallCatalog, "test", SoundBank::Making::Later));
  background.MakeInBackground();
  for (int i = 0; i < 1000 && !background.ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(background.ready());
  ExpectSameSamples(now, background);

  // Sounds still being made when their bank goes: the thread is stopped, nothing is left
  // running on a bank that no longer exists (the sanitizer build would see it).
  std::string many = R"({"sounds": {)";
  for (int i = 0; i < 40; ++i)
    many += (i ? ", " : "") + ("\"s" + std::to_string(i) + R"(": {"layers": [{"length": 4}], "variants": 4})");
  many += "}}";
  auto leaving = std::make_unique<SoundBank>();
  ASSERT_TRUE(leaving->LoadText(many, "test", SoundBank::Making::Later));
  leaving->MakeInBackground();
  leaving.reset();
}

TEST(SoundBankTest, TheWholeTracksEarlierVersionsCachedAreRemovedAndNothingElse) {
  testing_support::TempFolder data;
  const std::filesystem::path music = data.path() / "music";
  std::filesystem::create_directories(music);
  auto make = [](const std::filesystem::path& file) { std::ofstream(file) << "pcm"; };
  make(music / "music-menu-7e581b14df464df3.pcm");
  make(music / "music-game-5112f0ae6df8961b.pcm");
  SoundBank::RemoveOldMusicCache(music);
  EXPECT_FALSE(std::filesystem::exists(music)) << "the emptied folder goes too";

  std::filesystem::create_directories(music);
  make(music / "music-menu-7e581b14df464df3.pcm");
  make(music / "notes.txt");
  make(music / "music-menu.pcm");
  make(music / "music-x-7e581b14df46zzzz.pcm");
  SoundBank::RemoveOldMusicCache(music);
  EXPECT_FALSE(std::filesystem::exists(music / "music-menu-7e581b14df464df3.pcm"));
  for (const char* kept : {"notes.txt", "music-menu.pcm", "music-x-7e581b14df46zzzz.pcm"})
    EXPECT_TRUE(std::filesystem::exists(music / kept)) << kept << " is not one of ours";
  SoundBank::RemoveOldMusicCache(data.path() / "none");  // no folder: nothing to do, no error
}

}  // namespace
