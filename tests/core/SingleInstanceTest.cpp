/*
 * Checks the rule of one live instance per manager type: a later copy removes its object, while a
 * scene change clears the place for a new one. GlobalObjects keeps its root, and what hangs under
 * it, alive across scene loads; an EntityManager goes with its scene. The tests watch objects
 * through Ref, which turns false on destruction.
 */
#include "EngineFixture.h"
#include "core/EntityManager.h"
#include "core/GlobalData.h"
#include "core/GlobalObjects.h"

using namespace Korvel;

class SingleInstanceTest : public EngineTest {};

TEST_F(SingleInstanceTest, LaterCopyRemovesItsWholeObjectAndTheFirstKeepsServing) {
  auto& first = engine().CreateGameObject("root A");
  auto& a = first.AddComponent<GlobalObjects>();
  auto& second = engine().CreateGameObject("root B");
  auto& child = engine().CreateGameObject("manager under B", &second.transform());
  // The child is watched too, to show that the whole branch goes and not just the duplicate
  // component.
  engine::Ref<engine::GameObject> secondRef(second), childRef(child);
  second.AddComponent<GlobalObjects>();
  RunFrames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(GlobalObjects::Instance(), &a);
}

TEST_F(SingleInstanceTest, PersistentRootSurvivesSceneChangesButOtherManagersDoNot) {
  engine().RegisterScene("Game",
                         [](engine::Scene& s) { s.CreateGameObject("entities").AddComponent<EntityManager>(); });
  auto& root = engine().CreateGameObject("persistent root");
  root.AddComponent<GlobalObjects>();
  // Being a child of the persistent root is what carries this object through both scene loads.
  auto& dataObject = engine().CreateGameObject("global data", &root.transform());
  auto& data = dataObject.AddComponent<GlobalData>();
  engine().LoadScene("Game");
  RunFrames(1);
  engine::Ref<EntityManager> firstManager(EntityManager::instance());
  ASSERT_TRUE(firstManager);
  EXPECT_EQ(GlobalData::Instance(), &data);

  // Reloading the scene destroys the old manager with its scene; the new one takes over.
  engine().LoadScene("Game");
  RunFrames(1);
  EXPECT_FALSE(firstManager);
  ASSERT_NE(EntityManager::instance(), nullptr);
  // The registered instance must be the component in the new scene, not a leftover pointer to the
  // destroyed one.
  EXPECT_EQ(engine().Find("entities")->GetComponent<EntityManager>(), EntityManager::instance());
  EXPECT_EQ(GlobalData::Instance(), &data);
  EXPECT_NE(GlobalObjects::Instance(), nullptr);
}

TEST_F(SingleInstanceTest, EachEngineStartsWithoutInstances) {
  // The previous test's instances belonged to another engine; none may leak into this one.
  EXPECT_EQ(GlobalObjects::Instance(), nullptr);
  EXPECT_EQ(GlobalData::Instance(), nullptr);
  EXPECT_EQ(EntityManager::instance(), nullptr);
}
