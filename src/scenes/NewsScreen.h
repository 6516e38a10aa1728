#pragma once
// The news screen as the menu shows it: a pop-up window over the menu with the list of
// messages and one message at a time (picture, title, text), and the game's news messages with
// their generated pictures.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/menus/UI_News.h"

namespace Korvel {

class UI_Touch;

// The game's messages, newest first.
std::vector<UI_News::MessageData> NewsMessages();

// Builds the news screen stretched over `parent` (a canvas of the menu, which decides what it
// draws above). `newsButton`, when given, is the menu's button that opens it; UI_News::OpenPanel
// opens it too. The screen awakes (and makes its buttons) when the call returns.
UI_News& BuildNewsScreen(engine::GameObject& parent, std::vector<UI_News::MessageData> messages = NewsMessages(),
                         engine::Ref<UI_Touch> newsButton = {});

}  // namespace Korvel
