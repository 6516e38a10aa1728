#pragma once
// The real game: the persistent root (scene loader, fader, data manager) with the player's records
// from the test's data folder, the game scene without visuals and the stand-in menu, on the
// shipped content; touches at the middle of a widget as a finger would give them.
#include <filesystem>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "ShippedContent.h"
#include "core/PlayerData.h"
#include "core/content/Content.h"
#include "core/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "scenes/GameScene.h"
#include "scenes/PersistentRoot.h"

namespace screens_test {

using test_support::ShippedContent;

// The middle of a widget on the screen, with the layout brought up to date (nothing draws these
// headless frames, so what LateUpdate moved is otherwise laid out at the next frame).
inline engine::Vec2 MiddleOf(const engine::GameObject& widget) {
  const engine::ui::RectTransform* rect = widget.GetComponent<engine::ui::RectTransform>();
  if (!rect) return engine::Vec2(-1);
  engine::ui::UISystem::Get().UpdateLayout();
  engine::Vec2 corners[4];
  rect->GetWorldCorners(corners);
  return (corners[0] + corners[2]) * 0.5f;
}

class GameTest : public EngineTest {
 protected:
  void SetUp() override {
    content = ShippedContent();
    ASSERT_FALSE(content->levelDatas.empty());
    recordPath = (dataDir() / "GameData.gd").string();
    Korvel::CreatePersistentRoot(engine(), content);
    Korvel::LoadPlayerRecords();
    Korvel::RegisterGameScene(engine(), content, Korvel::GameSceneSettings{.visuals = false});
  }

  // A finger pressed on the widget's middle and lifted a frame later. False (with the reason
  // recorded as a failure) when something else is on top there.
  bool Tap(const engine::GameObject& widget) {
    const engine::Vec2 at = MiddleOf(widget);
    const engine::GameObject* hit = engine::ui::UISystem::Get().Raycast(at);
    bool onIt = false;
    for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
      onIt |= &t->gameObject() == &widget;
    EXPECT_TRUE(onIt) << "a touch on '" << widget.name() << "' lands on '" << (hit ? hit->name() : "nothing") << "'";
    TouchDown(5, at);
    RunFrames(1);
    TouchUp(5, at);
    RunFrames(1);
    return onIt;
  }

  void PressKey(int key) {
    engine().input().PushKey(key, true);
    RunFrames(1);
    engine().input().PushKey(key, false);
    RunFrames(1);
  }

  bool SceneIs(const char* name) { return engine().activeScene().name() == name; }

  std::shared_ptr<const Korvel::Content> content;
  std::string recordPath;
};

}  // namespace screens_test
