#pragma once
// The connection notice: listens to the connection watch and, after a failed check, opens its
// window on "CONNECTION : OFF" with a button to check again; after a successful check it shows
// "CONNECTION : ON" for 1 s, closes, and hides its layer 1 s later. Repeated failed checks
// while it shows change nothing, nor do successful checks while it is hidden. Closing the
// window by hand counts as believing the connection is on again, so the next failed check
// opens it anew. The on state's timing runs in real time.
//
// The component sits outside its layer (`canvas`, hidden on the first frame), so that it hears
// the checks while the layer is off.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/process/Process.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/UI_Background.h"
#include "ui/toolkit/UI_Touch.h"
#include "ui/toolkit/UI_WindowBlock.h"

namespace Korvel {

class InternetConnectionChecker;

class UI_InternetConnection : public engine::Component {
 public:
  static constexpr const char* kOffText = "CONNECTION : OFF";
  static constexpr const char* kOnText = "CONNECTION : ON";
  static constexpr const char* kOffDescription = "Please, check your internet connection and try again.";

  UI_InternetConnection() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::ui::Text> connectionText;
  engine::Ref<engine::ui::Text> connectionDescText;
  engine::Ref<engine::ui::Image> connectionImage;
  const engine::ui::Sprite* connectionOnIcon = nullptr;
  const engine::ui::Sprite* connectionOffIcon = nullptr;
  engine::Vec4 connectionOnColor{0, 1, 0, 1};
  engine::Vec4 connectionOffColor{1, 0, 0, 1};
  engine::Ref<UI_WindowBlock> window;
  engine::Ref<UI_Background> background;
  engine::Ref<UI_Touch> checkConnectionButton;
  // The watch to listen to; the registered instance when not set.
  engine::Ref<InternetConnectionChecker> checker;

  bool connected = true;  // the window believes the connection is on

  void Start() override;

 private:
  void NotConnected();
  void Connected();
  engine::Process ShowConnectedAndClose();
};

}  // namespace Korvel
