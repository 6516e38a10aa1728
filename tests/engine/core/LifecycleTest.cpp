/*
 * Pins down when components get their lifecycle calls and in what order, across creation, frames,
 * activation, destruction, pause and quit. Recorders write each call into one Journal per test,
 * and the test compares the joined text, so an extra, missing or misplaced call fails it. Clearing
 * the journal between steps limits a check to what happened since. The frame length set on the
 * backend decides whether a fixed step falls into a frame, so tests that expect an exact list set
 * it first.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;

namespace {

// Records every lifecycle call it receives into a shared journal.
struct Journal {
  std::vector<std::string> calls;
  std::string Joined() const {
    std::string s;
    // The space goes in front of every entry but the first, so an empty journal joins to an empty
    // string.
    for (auto& c : calls) s += (s.empty() ? "" : " ") + c;
    return s;
  }
};

class Recorder : public Component {
 public:
  Recorder(Journal& j, std::string id) : j_(j), id_(std::move(id)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  // The id prefix keeps several recorders apart in one journal, as in "root.Awake child.Awake".
  void Note(const char* what) { j_.calls.push_back(id_ + "." + what); }
  Journal& j_;
  std::string id_;
};

class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, FullOrderOverOneObjectsLife) {
  Journal j;
  GameObject& obj = engine().CreateGameObject("a");
  obj.AddComponent<Recorder>(j, "a");
  EXPECT_EQ(j.Joined(), "a.Awake a.OnEnable");  // at once on an active object
  j.calls.clear();

  backend().SetFrameSeconds(0.02);  // one fixed step a frame
  RunFrames(1);
  // Start comes ahead of the fixed step in the same frame, so FixedUpdate can rely on what Start
  // set up.
  EXPECT_EQ(j.Joined(), "a.Start a.FixedUpdate a.Update a.LateUpdate");
  j.calls.clear();

  // Pause and activation calls reach the component at once; no frame is run before the check
  // below.
  app().NotifyPause(true);
  app().NotifyPause(false);
  obj.SetActive(false);
  obj.SetActive(true);
  engine().Destroy(&obj);
  EXPECT_EQ(j.Joined(), "a.Pause a.Resume a.OnDisable a.OnEnable");  // destroy waits for the frame's end
  j.calls.clear();
  RunFrames(1);
  // A queued object still gets its whole last frame, and OnDisable precedes OnDestroy.
  EXPECT_EQ(j.Joined(), "a.FixedUpdate a.Update a.LateUpdate a.OnDisable a.OnDestroy");
}

TEST_F(LifecycleTest, TemplateTreeAwakesAfterItIsBuiltParentsFirst) {
  Journal j;
  Template t{"ship", [&](GameObject& root) {
               root.AddComponent<Recorder>(j, "root");
               GameObject& child = engine().CreateGameObject("turret", &root.transform());
               child.AddComponent<Recorder>(j, "child");
               // Noted after both recorders are attached, so its first place in the journal shows
               // that nothing awoke during the build.
               j.calls.push_back("built");
             }};
  GameObject* ship = engine().Instantiate(t, Vec3(1, 2, 3), math::kIdentity);
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(j.Joined(), "built root.Awake root.OnEnable child.Awake child.OnEnable");
  // The turret was given no offset, so it stands exactly where the ship was placed.
  EXPECT_EQ(ship->transform().Find("turret")->position(), Vec3(1, 2, 3));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButIsNotEnabledOrStarted) {
  Journal j;
  GameObject& obj = engine().CreateGameObject("a");
  obj.SetActive(false);
  auto& r = obj.AddComponent<Recorder>(j, "a");
  // Disabled while the object is still inactive, so the component is already off when it first
  // awakes.
  r.SetEnabled(false);
  EXPECT_EQ(j.Joined(), "");  // inactive object: nothing yet
  obj.SetActive(true);
  RunFrames(1);
  // Awake needs only an active object; OnEnable and Start also need the component enabled.
  EXPECT_EQ(j.Joined(), "a.Awake");
  r.SetEnabled(true);
  RunFrames(1);
  EXPECT_EQ(j.Joined(), "a.Awake a.OnEnable a.Start a.FixedUpdate a.Update a.LateUpdate");
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateJoinAtTheNextJoinPoint) {
  Journal j;
  struct Spawner : Component {
    Journal* j;
    bool done = false;
    void Update() override {
      // Without this guard each frame would spawn another recorder and spoil the second check.
      if (done) return;
      done = true;
      engine::Engine::Current().CreateGameObject("late").AddComponent<Recorder>(*j, "late");
    }
  };
  auto& s = engine().CreateGameObject("spawner").AddComponent<Spawner>();
  s.j = &j;
  // The two frames add up to 0.02, which is the one fixed step the second frame has to show.
  backend().SetFrameSeconds(0.01);  // no fixed step in the first frame
  RunFrames(1);
  // Awake and OnEnable run inside AddComponent, but the newcomer gets neither Start nor the
  // LateUpdate of the frame that created it.
  EXPECT_EQ(j.Joined(), "late.Awake late.OnEnable");
  j.calls.clear();
  RunFrames(1);
  EXPECT_EQ(j.Joined(), "late.Start late.FixedUpdate late.Update late.LateUpdate");
}

TEST_F(LifecycleTest, ChildFollowsParentActivation) {
  Journal j;
  GameObject& parent = engine().CreateGameObject("p");
  GameObject& child = engine().CreateGameObject("c", &parent.transform());
  child.AddComponent<Recorder>(j, "c");
  parent.SetActive(false);
  // activeSelf is the object's own flag, while activeInHierarchy also needs its parents to be
  // active.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  // The child is already inactive through its parent, so this records nothing, but it keeps the
  // child off when the parent returns. Only the later SetActive(true) on the child brings the
  // second OnEnable.
  child.SetActive(false);
  parent.SetActive(true);
  EXPECT_FALSE(child.activeInHierarchy());
  child.SetActive(true);
  EXPECT_EQ(j.Joined(), "c.Awake c.OnEnable c.OnDisable c.OnEnable");
}

TEST_F(LifecycleTest, ApplicationQuitReachesEveryAwakeComponent) {
  Journal j;
  engine().CreateGameObject("a").AddComponent<Recorder>(j, "a");
  GameObject& off = engine().CreateGameObject("b");
  off.AddComponent<Recorder>(j, "b");
  // b awoke before it was switched off, so it must still hear the quit.
  off.SetActive(false);
  j.calls.clear();
  app().NotifyQuit();
  app().NotifyQuit();  // once only
  EXPECT_EQ(j.Joined(), "a.Quit b.Quit");
}

}  // namespace
