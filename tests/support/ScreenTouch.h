#pragma once
// A finger on a widget of the interface, as a player's would land: at the widget's middle on the
// screen, through the engine's input, with the check that nothing else lies on top there.
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace screen_touch {

// The middle of a widget on the screen, with the layout brought up to date first.
inline engine::Vec2 MiddleOf(const engine::GameObject& widget) {
  const engine::ui::RectTransform* rect = widget.GetComponent<engine::ui::RectTransform>();
  if (!rect) return engine::Vec2(-1);
  engine::ui::UISystem::Get().UpdateLayout();
  engine::Vec2 corners[4];
  rect->GetWorldCorners(corners);
  return (corners[0] + corners[2]) * 0.5f;
}

// Pressed on the widget's middle and lifted a frame later. False (recorded as a failure, naming
// what lies on top) when the touch would land on something else.
inline bool Tap(engine::App& app, const engine::GameObject& widget, int finger = 7) {
  const engine::Vec2 at = MiddleOf(widget);
  const engine::GameObject* hit = engine::ui::UISystem::Get().Raycast(at);
  bool onIt = false;
  for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    onIt |= &t->gameObject() == &widget;
  EXPECT_TRUE(onIt) << "a touch on '" << widget.name() << "' lands on '" << (hit ? hit->name() : "nothing") << "'";
  app.engine().input().Push({engine::PointerAction::Down, finger, at});
  app.RunFrames(1);
  app.engine().input().Push({engine::PointerAction::Up, finger, at});
  app.RunFrames(1);
  return onIt;
}

}  // namespace screen_touch
