/*
 * Drives a running engine through its object model and checks the results by address, by handle
 * and by log text. Destruction is a request that a later frame carries out, so the tests that
 * destroy something run a frame before they look for its effect. Lookups are checked against trees
 * and component lists whose right answer is known or worked out by hand. The transform and
 * rotation tests compare within small tolerances wherever arithmetic has been done on the values.
 */
#include "EngineFixture.h"

using namespace engine;

namespace {

struct Marker : Component {
  int value = 0;
  explicit Marker(int v = 0) : value(v) {}
};
struct Other : Component {};

class ObjectsTest : public EngineTest {};

TEST_F(ObjectsTest, RefReadsNullOnlyAfterTheDestroyTakesEffect) {
  GameObject& obj = engine().CreateGameObject("a");
  Marker& m = obj.AddComponent<Marker>(7);
  Ref<GameObject> ro(obj);
  Ref<Marker> rm(m);
  engine().Destroy(&obj);
  EXPECT_TRUE(ro);  // deferred to the end of the frame
  EXPECT_TRUE(obj.IsDestroyQueued());
  RunFrames(1);
  // From here obj and m refer to destroyed things, so only the handles may be asked. The Marker
  // was never destroyed by name: it goes with its object.
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rm);
  EXPECT_EQ(rm.Get(), nullptr);

  // A new object in the reused slot is not reachable through the old handle.
  GameObject& b = engine().CreateGameObject("b");
  EXPECT_FALSE(ro);
  EXPECT_TRUE(Ref<GameObject>(b));
}

TEST_F(ObjectsTest, DestroyingAParentTakesItsChildrenAndADestroyedComponentLeavesTheRest) {
  GameObject& parent = engine().CreateGameObject("p");
  GameObject& child = engine().CreateGameObject("c", &parent.transform());
  Ref<GameObject> rc(child);
  Marker& m = parent.AddComponent<Marker>();
  Other& o = parent.AddComponent<Other>();
  Ref<Other> ro(o);
  // Only the component is queued, so its object and the Marker beside it must come through the
  // frame at the same address.
  engine().Destroy(&o);
  RunFrames(1);
  EXPECT_FALSE(ro);
  EXPECT_EQ(parent.GetComponent<Other>(), nullptr);
  EXPECT_EQ(parent.GetComponent<Marker>(), &m);
  engine().Destroy(&parent);
  RunFrames(1);
  EXPECT_FALSE(rc);
  EXPECT_EQ(engine().activeScene().objectCount(), 0u);
}

TEST_F(ObjectsTest, BadCallsAreLogLinesNotCrashes) {
  // Destroy is called with both objects and components, so the cast says which kind of null is
  // meant.
  engine().Destroy(static_cast<GameObject*>(nullptr));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no longer exists"));
  GameObject& obj = engine().CreateGameObject("a");
  engine().Destroy(&obj.transform());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Transform cannot be destroyed"));
  EXPECT_FALSE(engine().LoadScene("Nowhere"));
  EXPECT_EQ(engine().LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot load the scene \"Nowhere\""));
  EXPECT_EQ(engine().Instantiate("NoSuchTemplate", Vec3(0), math::kIdentity), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no template has that name"));
  engine().Destroy(&obj);
  engine().Destroy(&obj);  // twice in one frame is harmless
  // The queue is worked off in this frame, so trouble from the double request would show here and
  // not at the calls above.
  RunFrames(1);
}

TEST_F(ObjectsTest, ComponentLookupsOnTheTree) {
  GameObject& root = engine().CreateGameObject("root");
  GameObject& a = engine().CreateGameObject("a", &root.transform());
  GameObject& b = engine().CreateGameObject("b", &a.transform());
  // b gets its Marker before a does, so a search that went by age instead of by place in the tree
  // would return the wrong one.
  Marker& mb = b.AddComponent<Marker>(2);
  Marker& ma = a.AddComponent<Marker>(1);
  root.AddComponent<Other>();
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), &ma);  // depth first, nearer first
  EXPECT_EQ(b.GetComponentInParent<Other>(), root.GetComponent<Other>());
  EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 2u);
  a.SetActive(false);
  // b is still switched on itself, but it hangs below a, so switching a off hides both Markers.
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &ma);
  EXPECT_EQ(root.transform().Find("b"), &b.transform());
  (void)mb;
}

struct PoseCase {
  Vec3 parentPos;
  Vec3 parentEuler;
  Vec3 parentScale;
  Vec3 childWorld;
};

TEST_F(ObjectsTest, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
  const PoseCase cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}},
      {{5, 0, -2}, {0, 90, 0}, {2, 2, 2}, {1, 2, 3}},
      {{-3, 4, 1}, {30, 45, 60}, {1, 3, 0.5f}, {-2, 0, 7}},
  };
  for (const auto& c : cases) {
    GameObject& parent = engine().CreateGameObject("p");
    parent.transform().SetLocalPosition(c.parentPos);
    parent.transform().SetLocalEulerAngles(c.parentEuler);
    parent.transform().SetLocalScale(c.parentScale);
    GameObject& child = engine().CreateGameObject("c");
    child.transform().SetPosition(c.childWorld);
    // The local position is worked out anew so that the world one stays. In the second case the
    // offset from the parent is (-4, 2, 5); undoing the 90 degree turn gives (-5, 2, -4), and
    // halving for the scale gives a local (-2.5, 1, -2).
    child.transform().SetParent(&parent.transform(), true);
    Vec3 w = child.transform().position();
    EXPECT_NEAR(glm::distance(w, c.childWorld), 0.0f, 1e-4f);
    // The third case has unequal scales under a turn, so the inverse must undo the turn before the
    // scale; with equal scales either order would pass.
    Vec3 back = parent.transform().InverseTransformPoint(parent.transform().TransformPoint(Vec3(0.5f, -1, 2)));
    EXPECT_NEAR(glm::distance(back, Vec3(0.5f, -1, 2)), 0.0f, 1e-4f);

    GameObject& other = engine().CreateGameObject("o");
    other.transform().SetLocalPosition(Vec3(1, 0, 0));
    other.transform().SetParent(&parent.transform(), false);
    // Exact equality holds because the local values are left alone and the world position moves
    // instead: in the second case to (5, 0, -4).
    EXPECT_EQ(other.transform().localPosition(), Vec3(1, 0, 0));
  }
}

TEST_F(ObjectsTest, EulerAnglesFollowTheZThenXThenYConvention) {
  // A positive turn about y takes +z towards +x.
  Vec3 f = math::Euler(0, 90, 0) * math::kForward;
  EXPECT_NEAR(f.x, 1, 1e-5f);
  EXPECT_NEAR(f.z, 0, 1e-5f);
  // z applies first: roll then pitch then yaw.
  Quat q = math::Euler(30, 40, 50);
  // Quaternion products act from right to left, so the z turn stands last.
  Quat expected =
      math::AngleAxis(40, math::kUp) * math::AngleAxis(30, math::kRight) * math::AngleAxis(50, math::kForward);
  EXPECT_NEAR(math::Angle(q, expected), 0, 1e-3f);
  for (Vec3 e : {Vec3(30, 40, 50), Vec3(350, 10, 200), Vec3(-20, 270, 5)}) {
    // Different angles can describe one rotation, such as 350 and -10, so the rebuilt rotations
    // are compared and not the numbers.
    Vec3 back = math::EulerAngles(math::Euler(e));
    EXPECT_NEAR(math::Angle(math::Euler(back), math::Euler(e)), 0, 1e-2f) << e.x << " " << e.y << " " << e.z;
  }
  EXPECT_NEAR(math::Angle(math::LookRotation(Vec3(1, 0, 0)), math::Euler(0, 90, 0)), 0, 1e-3f);
}

}  // namespace

namespace {
// A component that is also something else: its Component part does not start its object, so a
// cast to either side must move the pointer.
struct Hearing {
  virtual ~Hearing() = default;
  int heard = 0;
};
// As the first base, and with virtual functions of its own, it takes the front of Listener in the
// usual layouts and pushes Component off the start.
struct Padding {
  virtual ~Padding() = default;
  double filler[3] = {1, 2, 3};
};
struct Listener : Padding, Component, Hearing {};
struct LoudListener final : Listener {};
template <int N>
struct Kind : Component {};
}  // namespace

TEST_F(ObjectsTest, LookupsByBaseOrSecondBaseFindTheSameComponentsRepeatedlyAcrossManyClasses) {
  // Many classes on many objects, asked for again and again: the answers remembered per class
  // must stay right, whichever classes share a place in the memory of answers.
  std::vector<GameObject*> objects;
  for (int i = 0; i < 6; ++i) {
    GameObject& obj = engine().CreateGameObject("o" + std::to_string(i));
    obj.AddComponent<Kind<0>>();
    obj.AddComponent<Kind<1>>();
    obj.AddComponent<Kind<2>>();
    obj.AddComponent<Kind<3>>();
    obj.AddComponent<Kind<4>>();
    // Objects 2 and 4 get a Listener, 3 a LoudListener, 0 both, and 1 and 5 neither.
    if (i % 2 == 0) obj.AddComponent<Listener>();
    if (i % 3 == 0) obj.AddComponent<LoudListener>();
    objects.push_back(&obj);
  }
  // Later rounds repeat the same questions, so remembered answers are tested too, including the
  // null ones.
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 6; ++i) {
      GameObject& obj = *objects[size_t(i)];
      const auto& components = obj.components();
      Component* listenerPart = nullptr;
      // The expected answer comes from a plain walk in list order; a LoudListener counts as a
      // Listener as well.
      for (const auto& c : components)
        if (dynamic_cast<Listener*>(c.get())) {
          listenerPart = c.get();
          break;
        }
      Listener* listener = obj.GetComponent<Listener>();
      EXPECT_EQ(listener, listenerPart ? dynamic_cast<Listener*>(listenerPart) : nullptr) << i;
      Hearing* hearing = obj.GetComponent<Hearing>();
      EXPECT_EQ(hearing, listenerPart ? dynamic_cast<Hearing*>(listenerPart) : nullptr) << i;
      if (hearing) hearing->heard++;  // writes through the moved pointer land in the right place
      EXPECT_EQ(obj.GetComponents<Hearing>().size(), size_t(i % 2 == 0) + size_t(i % 3 == 0)) << i;
      EXPECT_EQ(obj.GetComponent<LoudListener>() != nullptr, i % 3 == 0) << i;
      // Kind<3> sits at index 4 because the transform comes before the added components.
      EXPECT_EQ(obj.GetComponent<Kind<3>>(), dynamic_cast<Kind<3>*>(components[4].get())) << i;
      EXPECT_EQ(obj.GetComponent<Kind<5>>(), nullptr);
      EXPECT_EQ(obj.GetComponent<Transform>(), &obj.transform());
    }
  // Object 0 has both listeners: the first one heard every round, and its other bases are intact.
  Listener* first = objects[0]->GetComponent<Listener>();
  ASSERT_NE(first, nullptr);
  // One count per round for three rounds; a write through a wrongly placed pointer could have
  // missed this field or spoiled the filler.
  EXPECT_EQ(first->heard, 3);
  EXPECT_EQ(first->filler[2], 3);
  EXPECT_EQ(&first->gameObject(), objects[0]);
}
