/*
 * Switches one window between the list and a single message. ShowList and OpenMessage set the same
 * objects to opposite states, so every change of view goes through one of them.
 */
#include "ui/menus/UI_News.h"

#include "engine/core/Engine.h"

namespace Korvel {

void UI_News::Awake() {
  if (newsButton) newsButton->TouchEvent.Subscribe(this, [this] { OpenPanel(); });
  if (backButton) backButton->TouchEvent.Subscribe(this, [this] { ShowList(); });
  // Done before the early return, so the screen starts on the list even when no buttons can be
  // made.
  ShowList();
  if (!messageButtonTemplate || !messagesContainer) return;
  for (size_t i = 0; i < messageDatas.size(); ++i) {
    engine::GameObject* made = engine::Instantiate(messageButtonTemplate, &messagesContainer->transform());
    UI_MessageButton* button = made ? made->GetComponent<UI_MessageButton>() : nullptr;
    if (!button) continue;  // a template without its button is an authoring mistake
    button->Init(messageDatas[i].Title);
    // The handler keeps the index in messageDatas, not the place in buttons_, which would shift
    // after a skipped button.
    if (button->uiTouch) button->uiTouch->TouchEvent.Subscribe(this, [this, i] { OpenMessage(i); });
    buttons_.emplace_back(button);
  }
}

void UI_News::OpenPanel() {
  if (uiWindowBlock) uiWindowBlock->Open();
  // A message left showing when the window was last used gives way to the list.
  ShowList();
}

void UI_News::ShowList() {
  if (panelTitle) panelTitle->SetText(kListTitle);
  if (messagePanel) messagePanel->SetActive(false);
  if (backButton) backButton->gameObject().SetActive(false);
  if (messagesContainer) messagesContainer->SetActive(true);
}

void UI_News::OpenMessage(size_t index) {
  // The index is unsigned, so this one test is enough; with no messages even 0 returns here.
  if (index >= messageDatas.size()) return;
  const MessageData& message = messageDatas[index];
  if (panelTitle) panelTitle->SetText(kMessageTitle);
  if (messagePanel) messagePanel->SetActive(true);
  if (backButton) backButton->gameObject().SetActive(true);
  if (messagesContainer) messagesContainer->SetActive(false);
  if (titleText) titleText->SetText(message.Title);
  if (descriptionText) descriptionText->SetText(message.Message);
  if (messageImage) messageImage->SetSprite(message.MessageSprite);
  // After the new text is in: the top of the message shows first.
  if (scrollMessage) scrollMessage->SetVerticalNormalizedPosition(1);
}

}  // namespace Korvel
