// The news screen: its buttons made from the messages in their order, a message opened by touch
// and the way back to the list.
#include <gtest/gtest.h>

#include "TextFit.h"
#include "EngineFixture.h"
#include "ScreenTouch.h"
#include "engine/ui/Canvas.h"
#include "scenes/NewsScreen.h"
#include "ui/menus/UI_News.h"
#include "ui/style/Style.h"

namespace {

using Korvel::UI_News;

class NewsScreenTest : public EngineTest {};

// Follows the window from building to closing. The list and an open message exclude each other,
// and the back button is there only for the message.
TEST_F(NewsScreenTest, ThreeMessagesGiveThreeButtonsInOrderAndBackShowsTheListAgain) {
  engine::GameObject& canvas = Korvel::style::MakeCanvas(engine().activeScene(), "Menu", 0);
  UI_News& news = Korvel::BuildNewsScreen(
      canvas, {{"FIRST", "one", nullptr}, {"SECOND", "two", nullptr}, {"THIRD", "three", nullptr}});
  RunFrames(1);
  ASSERT_EQ(news.messageButtons().size(), 3u);
  const char* titles[] = {"FIRST", "SECOND", "THIRD"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(news.messageButtons()[i]->titleText->text(), titles[i]);
    // Sibling indices starting at 0 also mean that nothing else stands before the buttons in their
    // container.
    EXPECT_EQ(news.messageButtons()[i]->transform().GetSiblingIndex(), int(i)) << "authored order";
  }

  news.OpenPanel();
  RunSeconds(0.4);
  EXPECT_EQ(news.panelTitle->text(), "MESSAGES");
  // Measured after the opening has had 0.4 s to play, with the list showing.
  test_support::ExpectSceneTextsInsideTheirBoxes(engine());
  EXPECT_FALSE(news.backButton->gameObject().activeSelf());
  // The middle message is opened because a wrong index in either direction would show another
  // title.
  ASSERT_TRUE(screen_touch::Tap(app(), news.messageButtons()[1]->gameObject()));
  EXPECT_EQ(news.panelTitle->text(), "MESSAGE");
  EXPECT_EQ(news.titleText->text(), "SECOND");
  EXPECT_EQ(news.descriptionText->text(), "two");
  EXPECT_TRUE(news.messagePanel->activeSelf());
  EXPECT_FALSE(news.messagesContainer->activeSelf());

  ASSERT_TRUE(screen_touch::Tap(app(), news.backButton->gameObject()));
  EXPECT_EQ(news.panelTitle->text(), "MESSAGES");
  EXPECT_TRUE(news.messagesContainer->activeSelf());
  EXPECT_FALSE(news.messagePanel->activeSelf());
  EXPECT_FALSE(news.backButton->gameObject().activeSelf());

  // The backdrop closes the window.
  ASSERT_TRUE(news.uiWindowBlock->block->activeSelf());
  // Press() goes straight to the backdrop's button, so this checks what it does and not whether a
  // touch reaches it. The block must be off at once, without a frame in between.
  news.uiWindowBlock->blockButton->Press();
  EXPECT_FALSE(news.uiWindowBlock->block->activeSelf());
}

}  // namespace
