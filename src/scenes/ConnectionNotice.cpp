/*
 * Builds the object tree of the notice window in code and hands its parts to the
 * UI_InternetConnection component through public fields. The component sits on a holder object,
 * with the canvas, window, backdrop, icon, texts and button made after it and stored in it one by
 * one. The widgets start with the look and wording of a lost connection. A separate function puts
 * the checker on a root object that the caller supplies.
 */
#include "scenes/ConnectionNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIResources.h"
#include "flow/UI_InternetConnection.h"
#include "scenes/PopUpWindow.h"
#include "services/InternetConnectionChecker.h"
#include "ui/style/Style.h"
#include "ui/toolkit/UI_Background.h"
#include "ui/toolkit/UI_WindowBlock.h"

namespace Korvel {

namespace ui = engine::ui;
using engine::GameObject;
using namespace style;

namespace {
constexpr float kWidth = 860;
}  // namespace

InternetConnectionChecker& AddConnectionWatch(GameObject& root) {
  auto& checker = root.AddComponent<InternetConnectionChecker>();
  checker.checkType = CheckType::Auto;
  return checker;
}

UI_InternetConnection& BuildConnectionNotice(engine::Scene& scene) {
  // ScreenState in ControlLookup.cpp finds this object by its name and reads the component from
  // it, so the name and the component's place must stay in step with that lookup.
  GameObject& holder = scene.CreateGameObject("InternetConnection");
  auto& notice = holder.AddComponent<UI_InternetConnection>();
  GameObject& canvas = MakeCanvas(scene, "ConnectionCanvas", kConnectionCanvasOrder, &holder);
  notice.canvas = &canvas;
  GameObject& screen = Stretched(canvas, "Connection");

  const PopUpWindow frame = BuildPopUpWindow(screen, kWidth, 900);
  auto& window = screen.AddComponent<UI_WindowBlock>();
  window.windowAnim = frame.animator;
  window.blockButton = frame.backdropTouch;  // a touch beside the window closes it
  notice.window = &window;
  auto& background = screen.AddComponent<UI_Background>();
  background.backgroundImage = frame.backdrop->GetComponent<ui::Image>();
  notice.background = &background;

  // These colours must be set before the rows below, which read connectionOffColor to tint the
  // icon and the title.
  notice.connectionOnColor = kSuccess;
  notice.connectionOffColor = kDanger;
  notice.connectionOnIcon = ui::UIResources::Get().Icon(icon::kWifi);
  notice.connectionOffIcon = ui::UIResources::Get().Icon(icon::kWarning);

  GameObject& card = *frame.card;
  GameObject& iconRow = ColumnRow(card, "Icon", 170);
  notice.connectionImage =
      &Icon(Anchored(iconRow, "Icon", {0.5f, 0.5f}, {0, 0}, {150, 150}), icon::kWarning, notice.connectionOffColor);
  GameObject& title = ColumnRow(card, "Title", 110);
  notice.connectionText = &Label(Spanning(title, "Text", {0, 0}, {1, 1}, 0), UI_InternetConnection::kOffText,
                                 kHeadingSize, ui::FontStyle::Bold, notice.connectionOffColor);
  GameObject& body = ColumnRow(card, "Description", 200);
  notice.connectionDescText =
      &Label(Spanning(body, "Text", {0, 0}, {1, 1}, kGap), UI_InternetConnection::kOffDescription, kBodySize,
             ui::FontStyle::Regular, kTextDim);
  // The description must break into lines to stay inside its row, which is narrower than the
  // 860-unit window by kGap at the edges.
  notice.connectionDescText->SetHorizontalOverflow(ui::Text::HorizontalOverflow::Wrap);
  GameObject& buttons = ColumnRow(card, "Buttons", kTouchSize);
  notice.checkConnectionButton =
      &PopUpButton(Stretched(buttons, "Check"), "CHECK AGAIN", icon::kRestart, WithAlpha(kAccent, 0.45f));
  return notice;
}

}  // namespace Korvel
