/*
 * Checks events whose subscriber list changes between or during raises, and scenes that are
 * registered by name, filled by a builder function and loaded directly or in the background. A
 * load or destroy is only requested by its call, so each test asks for it, steps frames with
 * RunFrames and then looks at the outcome. Handlers and probes append to a local vector, and
 * comparing that whole vector checks which calls came and in what order.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;

namespace {

struct Listener : Component {
  std::vector<int>* seen = nullptr;
  int id = 0;
};

class EventTest : public EngineTest {};

TEST_F(EventTest, DestroyedSubscriberIsSkippedAndDropped) {
  Event<int> ev;
  std::vector<int> seen;
  auto& a = engine().CreateGameObject("a").AddComponent<Listener>();
  auto& b = engine().CreateGameObject("b").AddComponent<Listener>();
  ev.Subscribe(a, [&seen](int v) { seen.push_back(v); });
  Listener* bp = &b;
  ev.Subscribe(b, [&seen, bp](int v) { seen.push_back(v * 10 + bp->id); });
  ev.Invoke(1);
  // Destroy only queues b, so a frame must pass before its subscription counts as dead. The first
  // raise gave 1 from a and 1 * 10 + 0 = 10 from b; the second may add only 2, since b's handler
  // would read a destroyed object through bp.
  engine().Destroy(&b.gameObject());
  RunFrames(1);
  ev.Invoke(2);
  EXPECT_EQ(seen, std::vector<int>({1, 10, 2}));
  // The dead entry is taken off the list, not just passed over at each raise.
  EXPECT_EQ(ev.Count(), 1u);
}

TEST_F(EventTest, ARaiseRunsOverTheListAsItStoodWhenItBegan) {
  Event<> ev;
  std::vector<std::string> calls;
  // Declared ahead of the first handler, which captures it by reference and reads it only at the
  // raise, after the assignment below has filled it.
  Connection second;
  ev.Subscribe([&] {
    calls.push_back("first");
    ev.Subscribe([&] { calls.push_back("added"); });
    ev.Unsubscribe(second);
  });
  second = ev.Subscribe([&] { calls.push_back("second"); });
  ev.Invoke();
  EXPECT_EQ(calls, std::vector<std::string>({"first", "second"}));
  calls.clear();
  // The handler unsubscribes the same connection again here, which has to be harmless. It also
  // adds another "added", which stays silent until a later raise, so only one is heard.
  ev.Invoke();
  EXPECT_EQ(calls, std::vector<std::string>({"first", "added"}));
}

class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    engine().RegisterScene("Menu", [](Scene& s) { s.CreateGameObject("MenuRoot"); });
    engine().RegisterScene("Game", [](Scene& s) { s.CreateGameObject("GameRoot"); });
  }
};

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  std::vector<std::string> loaded;
  engine().sceneLoaded.Subscribe([&](const std::string& n) { loaded.push_back(n); });
  auto op = engine().LoadSceneAsync("Game");
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  float last = 0;
  // With activation held back, progress may stand still between frames but must not fall, and the
  // scene stays unannounced however many frames pass.
  for (int i = 0; i < 30; ++i) {
    RunFrames(1);
    EXPECT_GE(op->progress(), last);
    last = op->progress();
  }
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(loaded.empty());
  op->allowSceneActivation = true;
  RunFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(loaded, std::vector<std::string>({"Game"}));
  EXPECT_EQ(engine().activeScene().name(), "Game");
  EXPECT_NE(engine().Find("GameRoot"), nullptr);
}

TEST_F(SceneTest, AnObjectKeptAcrossTwoSceneLoadsSurvivesWithItsChildren) {
  engine().LoadScene("Menu");
  RunFrames(1);
  GameObject& keeper = engine().CreateGameObject("Keeper");
  GameObject& child = engine().CreateGameObject("KeeperChild", &keeper.transform());
  // Handles rather than plain references, because a handle can still be asked after its object is
  // gone.
  Ref<GameObject> rk(keeper), rc(child);
  Ref<GameObject> menuRoot(engine().Find("MenuRoot"));
  // Only the parent is marked; the child is kept because it hangs below it.
  engine().DontDestroyOnLoad(keeper);
  engine().LoadScene("Game");
  RunFrames(1);
  engine().LoadScene("Menu");
  RunFrames(1);
  EXPECT_TRUE(rk);
  EXPECT_TRUE(rc);
  EXPECT_FALSE(menuRoot);  // the first Menu's objects died with it
  EXPECT_EQ(&rk->scene(), &engine().persistentScene());
  EXPECT_EQ(engine().Find("KeeperChild"), rc.Get());
  // The second load of Menu built a fresh MenuRoot, although the handle to the first one is dead.
  EXPECT_NE(engine().Find("MenuRoot"), nullptr);
}

TEST_F(SceneTest, ObjectsOfALoadedSceneAwakeTogetherAfterItIsBuilt) {
  std::vector<std::string> order;
  struct Probe : Component {
    std::vector<std::string>* order;
    std::string name;
    void Awake() override {
      // Every object of the scene already exists when the first one awakes.
      order->push_back(name + (Engine::Current().Find("Last") ? "+" : "-"));
    }
  };
  engine().RegisterScene("Ordered", [&](Scene& s) {
    // The fields are set after AddComponent returns, so Awake has to wait for the builder to
    // finish; run at once, it would write through an unset pointer.
    auto& p = s.CreateGameObject("First").AddComponent<Probe>();
    p.order = &order;
    p.name = "first";
    s.CreateGameObject("Last");
  });
  engine().LoadScene("Ordered");
  RunFrames(1);
  EXPECT_EQ(order, std::vector<std::string>({"first+"}));
}

}  // namespace
