/*
 * Puts the usage statistics together on a root object: the manager component, the function that
 * forwards play events to it, and the data-privacy window whose handler it points to. The play
 * events are not subscribed during assembly: the manager receives ConnectPlayEvents as a function
 * pointer, and forwarding begins only once that is called. The window is built bottom up from
 * canvas, screen, card and rows, and the handler on the screen object collects pointers to the
 * parts it works with.
 */
#include "scenes/UsageStatisticsAssembly.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "expedition/ExpeditionController.h"
#include "flow/AnalyticsManager.h"
#include "flow/OptOutHandler.h"
#include "mission/GameController.h"
#include "scenes/PopUpWindow.h"
#include "ui/style/Style.h"
#include "ui/toolkit/UI_Background.h"
#include "ui/toolkit/UI_WindowBlock.h"

namespace Korvel {

namespace ui = engine::ui;
using engine::GameObject;
using namespace style;

namespace {

constexpr float kWidth = 900;
// Shown to the player as the account of what is collected, so keep it in step with the events
// forwarded below. Adjacent literals are joined without a separator, which is why the pieces end
// in a space.
constexpr const char* kExplanation =
    "To make Korvel better we collect anonymous usage statistics: which missions and expeditions "
    "are played, won or left, the cut scenes skipped, and the fuel units spent. Nothing that "
    "names you.\n\nYou may opt out now or at any time from the settings' privacy page, where "
    "you can also see and remove what was collected.";

// In the order of the usage-statistics table.
void ConnectPlayEvents(AnalyticsManager& m) {
  // The events are class-wide while each handler holds the manager by reference, so the manager
  // must stay alive for as long as an event can still reach these handlers.
  GameController::OnLevelCompleted.Subscribe(
      &m, [&m](const std::string& name, float percentage, int stars) { m.LevelCompleted(name, percentage, stars); });
  GameController::OnLevelFailed.Subscribe(&m, [&m](const std::string& name, int c) { m.LevelFailed(name, c); });
  GameController::OnLevelStarted.Subscribe(&m, [&m](const std::string& name) { m.LevelStarted(name); });
  GameController::OnLevelQuit.Subscribe(&m, [&m](const std::string& name, int c) { m.LevelQuit(name, c); });
  ExpeditionController::OnExpeditionCompleteScore.Subscribe(
      &m, [&m](const std::string& name, float percentage) { m.ExpeditionCompleteScore(name, percentage); });
  // The two flags are passed on by position; swapping them would still compile and quietly record
  // the wrong answer.
  ExpeditionController::OnConfirmExitExpedition.Subscribe(
      &m, [&m](const std::string& name, float percentage, bool tryContinue, bool selectContinue) {
        m.ConfirmExitExpedition(name, percentage, tryContinue, selectContinue);
      });
  ExpeditionController::OnContinueExpedition.Subscribe(&m, [&m](const std::string& name, float percentage, int count) {
    m.ContinueExpedition(name, percentage, count);
  });
  GameController::OnLevelRestart.Subscribe(&m, [&m](const std::string& name, int c) { m.LevelRestart(name, c); });
  GameController::OnLevelContinue.Subscribe(&m, [&m](const std::string& name, int c) { m.LevelContinue(name, c); });
}

// Returns a reference to the handler component, which the screen object holds, so it is valid only
// while that object exists.
OptOutHandler& BuildPrivacyWindow(GameObject& root) {
  GameObject& canvas = MakeCanvas(root.scene(), "PrivacyCanvas", kPrivacyCanvasOrder, &root);
  GameObject& screen = Stretched(canvas, "DataPrivacy");
  auto& handler = screen.AddComponent<OptOutHandler>();
  handler.canvas = &canvas;

  const PopUpWindow frame = BuildPopUpWindow(screen, kWidth, 1200);
  auto& window = screen.AddComponent<UI_WindowBlock>();
  window.windowAnim = frame.animator;
  handler.window = &window;
  // The backdrop fades in and out by itself (and takes touches only while shown).
  auto& background = screen.AddComponent<UI_Background>();
  background.backgroundImage = frame.backdrop->GetComponent<ui::Image>();
  handler.background = &background;

  GameObject& card = *frame.card;
  GameObject& header = ColumnRow(card, "Header", 130);
  Icon(Anchored(header, "Icon", {0, 0.5f}, {10, 0}, {80, 80}), icon::kUserSecret, kAccent);
  Label(Spanning(header, "Title", {0, 0}, {1, 1}, 0), "DATA PRIVACY", kHeadingSize, ui::FontStyle::Bold, kText);
  GameObject& body = ColumnRow(card, "Text", 560);
  // The text has a break of its own only between its two paragraphs, so wrapping is what keeps the
  // long sentences within the row's width.
  Label(Spanning(body, "Text", {0, 0}, {1, 1}, 0), kExplanation, kCaptionSize, ui::FontStyle::Regular, kTextDim,
        ui::TextAnchor::UpperLeft)
      .SetHorizontalOverflow(ui::Text::HorizontalOverflow::Wrap);
  GameObject& buttons = ColumnRow(card, "Buttons", kTouchSize);
  GameObject& optOut = Spanning(buttons, "OptOut", {0, 0}, {0.5f, 1});
  // Each button spans half of the row and gives up half the gap on its inner edge: with a gap of
  // 20, this one ends 10 before the middle and the other starts 10 after it.
  RectOf(optOut).SetOffsetMax({-kGap / 2, 0});
  handler.optOutButton = &PopUpButton(optOut, "OPT OUT", icon::kClose, kPanelRaised);
  GameObject& go = Spanning(buttons, "Continue", {0.5f, 0}, {1, 1});
  RectOf(go).SetOffsetMin({kGap / 2, 0});
  handler.continueButton = &PopUpButton(go, "CONTINUE", icon::kCheck, WithAlpha(kAccent, 0.45f));
  return handler;
}

}  // namespace

// Each call adds another manager and another privacy canvas, so call it once per root.
AnalyticsManager& AddUsageStatistics(GameObject& root) {
  auto& manager = root.AddComponent<AnalyticsManager>();
  manager.connectPlayEvents = &ConnectPlayEvents;
  manager.optOutHandler = &BuildPrivacyWindow(root);
  return manager;
}

}  // namespace Korvel
