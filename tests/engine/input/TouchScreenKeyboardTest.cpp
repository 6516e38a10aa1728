/*
 * Feeds text and key events to an on-screen keyboard through the engine's input and checks its
 * text and status. Open makes the new keyboard the current one, and queued typing reaches it when
 * a frame runs. Return, Escape, Hide or another Open ends that, while the caller's pointer still
 * gives the final status.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/input/TouchScreenKeyboard.h"

using namespace engine;
using Status = TouchScreenKeyboard::Status;

namespace {

class TouchScreenKeyboardTest : public EngineTest {
 protected:
  void Type(const std::string& text) { engine().input().PushText(text); }
  void Press(int key) {
    engine().input().PushKey(key, true);
    engine().input().PushKey(key, false);
  }
};

TEST_F(TouchScreenKeyboardTest, TypedTextAndBackspaceThenReturnIsDone) {
  auto keyboard = TouchScreenKeyboard::Open("Gun");
  EXPECT_EQ(engine().input().keyboard(), keyboard.get());
  Type("nér");
  RunFrames(1);
  EXPECT_EQ(keyboard->text(), "Gunnér");
  EXPECT_EQ(keyboard->status(), Status::Visible);
  Press(Input::KeyBackspace);  // "r", then the two-byte "é"
  RunFrames(1);
  // Removing just one byte here would leave half of the é, so a whole character has to go.
  Press(Input::KeyBackspace);
  RunFrames(1);
  EXPECT_EQ(keyboard->text(), "Gunn");
  Type("\ner");  // a newline is not typing
  // Return shares a frame with the text pushed before it, which must be taken in first or "er"
  // would be lost.
  Press(Input::KeyReturn);
  RunFrames(1);
  EXPECT_EQ(keyboard->text(), "Gunner");
  EXPECT_EQ(keyboard->status(), Status::Done);
  EXPECT_EQ(engine().input().keyboard(), nullptr);
  Type("late");  // a closed keyboard takes no more text
  RunFrames(1);
  EXPECT_EQ(keyboard->text(), "Gunner");
}

TEST_F(TouchScreenKeyboardTest, EscapeCancelsAndKeepsNoAnswer) {
  auto keyboard = TouchScreenKeyboard::Open("");
  Type("secret");
  Press(Input::KeyEscape);
  RunFrames(1);
  EXPECT_EQ(keyboard->status(), Status::Canceled);
  EXPECT_FALSE(keyboard->active());
}

TEST_F(TouchScreenKeyboardTest, OpeningAnotherOrHidingLosesFocus) {
  auto first = TouchScreenKeyboard::Open("a");
  auto second = TouchScreenKeyboard::Open("b");
  // The loss of focus shows at once, with no frame run.
  EXPECT_EQ(first->status(), Status::LostFocus);
  Type("c");
  RunFrames(1);
  EXPECT_EQ(first->text(), "a");
  EXPECT_EQ(second->text(), "bc");
  second->Hide();
  EXPECT_EQ(second->status(), Status::LostFocus);
  EXPECT_EQ(engine().input().keyboard(), nullptr);
}

}  // namespace
