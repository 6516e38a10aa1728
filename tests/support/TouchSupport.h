#pragma once
// Touches on a widget as a finger gives them: pressed at the widget's middle on the screen and
// lifted a frame later, through the engine's input path.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace test_support {

// The middle of a widget on the screen, with the layout brought up to date (nothing draws
// headless frames, so what moved this frame is otherwise laid out at the next one).
inline engine::Vec2 MiddleOf(const engine::GameObject& widget) {
  const engine::ui::RectTransform* rect = widget.GetComponent<engine::ui::RectTransform>();
  if (!rect) return engine::Vec2(-1);
  engine::ui::UISystem::Get().UpdateLayout();
  engine::Vec2 corners[4];
  rect->GetWorldCorners(corners);
  return (corners[0] + corners[2]) * 0.5f;
}

// True when a touch at the widget's middle lands on it (or on something inside it).
inline bool Reaches(const engine::GameObject& widget, std::string* landsOn = nullptr) {
  const engine::GameObject* hit = engine::ui::UISystem::Get().Raycast(MiddleOf(widget));
  if (landsOn) *landsOn = hit ? hit->name() : "nothing";
  for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &widget) return true;
  return false;
}

// A finger pressed on the widget's middle and lifted a frame later; `runFrame` steps one frame.
// False (recorded as a failure) when something else is on top there.
inline bool Tap(engine::Engine& engine, const engine::GameObject& widget, const std::function<void()>& runFrame,
                int finger = 7) {
  std::string landsOn;
  const bool onIt = Reaches(widget, &landsOn);
  EXPECT_TRUE(onIt) << "a touch on '" << widget.name() << "' lands on '" << landsOn << "'";
  const engine::Vec2 at = MiddleOf(widget);
  engine.input().Push({engine::PointerAction::Down, finger, at});
  runFrame();
  engine.input().Push({engine::PointerAction::Up, finger, at});
  runFrame();
  return onIt;
}

}  // namespace test_support
