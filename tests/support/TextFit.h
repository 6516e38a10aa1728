#pragma once
// Every shown text fits its box once laid out: a one-line text its width, a wrapped one its
// height at that width (a paragraph left unwrapped runs off its card and off the screen). A
// one-line text may stand taller than its box (its glyphs are centred in it); a best-fit text
// shrinks itself to its box, and a one-line one must fit it at its smallest size (a line's width
// grows in step with the size).
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace test_support {

// "Parent/Child/Text": where a text stands, for the failure message.
inline std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

inline void ExpectTextsInsideTheirBoxes(const engine::GameObject& under) {
  engine::ui::UISystem::Get().UpdateLayout();
  for (const engine::ui::Text* text : under.GetComponentsInChildren<engine::ui::Text>()) {
    if (text->text().empty()) continue;
    const engine::ui::Rect box = text->gameObject().GetComponent<engine::ui::RectTransform>()->rect();
    if (text->bestFit()) {
      if (text->horizontalOverflow() != engine::ui::Text::HorizontalOverflow::Wrap) {
        EXPECT_LE(text->PreferredSize().x * text->bestFitMinSize() / text->fontSize(), box.width + 1)
            << "\"" << text->text().substr(0, 40) << "\" is wider than its box even at its smallest size ("
            << PathOf(text->gameObject()) << ")";
      }
      continue;
    }
    if (text->horizontalOverflow() == engine::ui::Text::HorizontalOverflow::Wrap)
      EXPECT_LE(text->PreferredSize(box.width).y, box.height + 1)
          << "\"" << text->text().substr(0, 40) << "\" is taller than its box (" << PathOf(text->gameObject()) << ")";
    else
      EXPECT_LE(text->PreferredSize().x, box.width + 1)
          << "\"" << text->text().substr(0, 40) << "\" is wider than its box (" << PathOf(text->gameObject()) << ")";
  }
}

// The same over everything shown in the engine's scene.
inline void ExpectSceneTextsInsideTheirBoxes(engine::Engine& engine) {
  for (engine::Transform* root : engine.activeScene().roots()) ExpectTextsInsideTheirBoxes(root->gameObject());
}

}  // namespace test_support
