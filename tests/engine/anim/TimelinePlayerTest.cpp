/*
 * Runs a two-clip timeline on a child object and checks position, clock and events after known
 * stretches of time, then reads animation clips from JSON. The fixture builds the scene and counts
 * the played and stopped events; each player test starts with Play() and advances the engine by
 * frames or seconds. Frames last 1/64 s, which is exact in binary, so whole seconds and the
 * timeline's end fall precisely on a frame. The JSON test needs no engine and works on the parser
 * alone.
 */
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/anim/TimelinePlayer.h"

using namespace engine;

namespace {

class TimelinePlayerTest : public EngineTest {
 protected:
  // The members below are initialised before this body runs, so the player already exists here.
  // "Ship" is made a child of the player's object because the track paths are looked up from
  // there.
  TimelinePlayerTest() {
    backend().SetFrameSeconds(1.0 / 64);
    engine().CreateGameObject("Ship", &cut.transform());
    // The ship slides along x for 4 s; from 6 s to 10 s it climbs in y.
    player.AddTrack(
        0, AnimationClip("slide", 4).Add("Ship", AnimProperty::LocalPositionX, KeyedCurve::Linear(0, 0, 4, 8)));
    // Starting at 6 and lasting 4 makes the whole timeline 10 s long, with a gap from 4 s to 6 s
    // in which neither clip runs.
    player.AddTrack(
        6, AnimationClip("climb", 4).Add("Ship", AnimProperty::LocalPositionY, KeyedCurve::Linear(0, 1, 4, 5)));
    player.played.Subscribe([this] { ++plays; });
    player.stopped.Subscribe([this] { ++stops; });
  }
  Vec3 ship() { return cut.transform().Find("Ship")->localPosition(); }

  // Declaration order matters: the player's initialiser adds a component to this object, so the
  // object must come first.
  GameObject& cut = engine().CreateGameObject("Cut");
  TimelinePlayer& player = cut.AddComponent<TimelinePlayer>();
  int plays = 0, stops = 0;
};

TEST_F(TimelinePlayerTest, PlaysTracksOnTheTimeLineThenStops) {
  EXPECT_DOUBLE_EQ(player.duration(), 10);
  RunFrames(10);
  EXPECT_EQ(player.time(), 0) << "no play on awake unless asked";

  player.Play();
  EXPECT_EQ(plays, 1);
  RunSeconds(2);
  EXPECT_NEAR(player.time(), 2, 1e-9);
  EXPECT_NEAR(ship().x, 4, 1e-4f);
  // The climb's first key is y = 1, so a 0 here shows that its opening value is not applied early.
  EXPECT_EQ(ship().y, 0) << "a track does nothing before its start";
  RunSeconds(6);
  EXPECT_NEAR(ship().x, 8, 1e-5f) << "a finished track holds its end";
  // At 8 s the climb is 2 s into its 4 s: 1 + 4 · 2/4 = 3.
  EXPECT_NEAR(ship().y, 3, 1e-4f);
  EXPECT_TRUE(player.isPlaying());
  // 1.984375 s is 127 frames of 1/64 s, bringing the clock to 9.984375; the single frame run
  // afterwards reaches 10 exactly.
  RunSeconds(1.984375);  // one frame short of the end
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(stops, 0);
  RunFrames(1);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(player.time(), 0);
  EXPECT_NEAR(ship().y, 5, 1e-5f) << "the last frame stays applied";
}

TEST_F(TimelinePlayerTest, PauseHoldLoopAndRealTime) {
  player.Play();
  RunSeconds(1);
  player.Pause();
  RunSeconds(1);
  EXPECT_NEAR(player.time(), 1, 1e-9);
  player.Play();  // resumes
  RunSeconds(1);
  EXPECT_NEAR(player.time(), 2, 1e-9);
  // Resuming from a pause raises the played event again, though the clock carries on from 1 s.
  EXPECT_EQ(plays, 2);

  player.Stop();
  player.wrapMode = TimelinePlayer::WrapMode::Hold;
  player.Play();
  RunSeconds(12);
  // In Hold mode the clock stops at the duration, 10 after 12 s, and the player still counts as
  // playing.
  EXPECT_TRUE(player.isPlaying());
  EXPECT_DOUBLE_EQ(player.time(), 10);

  player.Stop();
  player.wrapMode = TimelinePlayer::WrapMode::Loop;
  player.Play();
  RunSeconds(11);
  // 11 s on a 10 s timeline wraps to 1.
  EXPECT_NEAR(player.time(), 1, 1e-6);

  // Cut scenes run while game time stands still when asked to.
  player.useUnscaledTime = true;
  engine().time().timeScale = 0;
  RunSeconds(1);
  EXPECT_NEAR(player.time(), 2, 1e-6);
  player.useUnscaledTime = false;
  RunSeconds(1);
  EXPECT_NEAR(player.time(), 2, 1e-6);
}

TEST_F(TimelinePlayerTest, SwitchedOffPlayerWaitsAndSetTimeApplies) {
  player.Play();
  RunSeconds(1);
  cut.SetActive(false);
  RunSeconds(1);
  cut.SetActive(true);
  RunSeconds(1);
  // One second before the switch-off and one after it make 2. The second spent off is not counted,
  // and no new Play() is needed.
  EXPECT_NEAR(player.time(), 2, 1e-9);
  // The pose is applied inside the call, with no frame run: 1 s into the climb gives y = 2. A time
  // past the end is clamped to the duration.
  player.SetTime(7);
  EXPECT_NEAR(ship().y, 2, 1e-5f);
  player.SetTime(50);
  EXPECT_DOUBLE_EQ(player.time(), 10);
}

TEST(AnimationClipJson, ReadsAClipAndRefusesMistakes) {
  AnimationClip clip;
  std::string error;
  auto j = nlohmann::json::parse(R"({"name":"enter","duration":1.5,"loop":true,
      "tracks":[{"path":"Body/Light","property":"color.a","keys":[[0,0],[1.5,1]]},
                {"property":"localEulerAngles.y","keys":[[0,0],[1.5,90]]}]})");
  ASSERT_TRUE(AnimationClip::FromJson(j, clip, error)) << error;
  EXPECT_EQ(clip.name, "enter");
  EXPECT_TRUE(clip.loop);
  ASSERT_EQ(clip.tracks.size(), 2u);
  EXPECT_EQ(clip.tracks[0].path, "Body/Light");
  EXPECT_EQ(clip.tracks[0].property, AnimProperty::ColorA);
  EXPECT_EQ(clip.tracks[1].property, AnimProperty::LocalEulerY);
  // A looping clip wraps its time: 2 - 1.5 = 0.5.
  EXPECT_NEAR(clip.ClipTime(2), 0.5f, 1e-6f);

  struct Case {
    const char* json;
    const char* reason;
  } cases[] = {
      {R"([])", "must be an object"},
      {R"({"name":"a"})", "needs a \"duration\""},
      {R"({"duration":-1})", "needs a \"duration\""},
      {R"({"duration":1,"loop":1})", "\"loop\" must be true or false"},
      {R"({"name":"a","duration":1,"tracks":[{"property":"colour.a","keys":[]}]})",
       "track 0: unknown property \"colour.a\""},
      {R"({"duration":1,"tracks":[{"property":"active"}]})", "needs \"keys\""},
      {R"({"duration":1,"tracks":[{"property":"active","keys":[[1,0],[0,1]]}]})", "comes before"},
      {R"({"duration":1,"tracks":[{"property":"active","path":3,"keys":[]}]})", "\"path\" must be a text"},
  };
  // The same clip is passed to each refusal without being reset. Two of the inputs carry the name
  // "a", which would show up in the final check if a refused read had written part of its result.
  for (const Case& c : cases) {
    error.clear();
    EXPECT_FALSE(AnimationClip::FromJson(nlohmann::json::parse(c.json), clip, error)) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
  }
  EXPECT_EQ(clip.name, "enter") << "a refused clip leaves the old one alone";
}

}  // namespace
