#pragma once
// The news screen: a pop-up window listing the authored messages, one button each in their
// order, and showing one message at a time (title, picture and text, scrolled to its top).
//   list     title "MESSAGES", the buttons shown, the message and the back button hidden
//   message  title "MESSAGE", the message and the back button shown, the buttons hidden
// The news button opens the window on the list; the back button returns to the list. The
// buttons are made once, when the screen is created.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/UI_MessageButton.h"
#include "ui/toolkit/UI_Touch.h"
#include "ui/toolkit/UI_WindowBlock.h"

namespace Korvel {

class UI_News : public engine::Component {
 public:
  struct MessageData {
    std::string Title;
    std::string Message;
    const engine::ui::Sprite* MessageSprite = nullptr;
  };

  static constexpr const char* kListTitle = "MESSAGES";
  static constexpr const char* kMessageTitle = "MESSAGE";

  UI_News() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<UI_Touch> newsButton;
  engine::Ref<UI_Touch> backButton;
  engine::Ref<engine::ui::Text> panelTitle;
  engine::Ref<UI_WindowBlock> uiWindowBlock;
  std::vector<MessageData> messageDatas;
  engine::Ref<engine::GameObject> messagesContainer;
  engine::Ref<engine::ui::ScrollRect> scrollMessage;
  engine::Ref<engine::GameObject> messagePanel;
  engine::Template messageButtonTemplate;  // its root holds a UI_MessageButton
  engine::Ref<engine::ui::Image> messageImage;
  engine::Ref<engine::ui::Text> descriptionText;
  engine::Ref<engine::ui::Text> titleText;

  void OpenPanel();
  void ShowList();
  void OpenMessage(size_t index);
  // The buttons made for the messages, in the messages' order.
  const std::vector<engine::Ref<UI_MessageButton>>& messageButtons() const { return buttons_; }

  void Awake() override;

 private:
  std::vector<engine::Ref<UI_MessageButton>> buttons_;
};

}  // namespace Korvel
