/*
 * Drives the menu scene's panels, its credit and fuel read-outs and the corporation corner. Awake
 * indexes the authored panels by name, and Start wires the buttons, chooses the first panel and
 * starts the corporation cycle, so Start relies on the index already being filled. Button touches
 * end in SelectPanel, which closes the panel held in lastPanel_, opens the requested one and only
 * then records it. The corporation cycle runs beside this as its own process and reads the
 * player's points at each step.
 */
#include "ui/menus/UI_MainMenu.h"

#include <string>

#include "core/GlobalData.h"
#include "core/GlobalMethod.h"
#include "core/PlayerData.h"
#include "core/SceneReferences.h"
#include "core/ShopUData.h"
#include "core/Singleton.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/UIResources.h"
#include "flow/SceneInfo.h"
#include "ui/toolkit/UI_Tool.h"

namespace Korvel {

engine::Ref<UI_MainMenu> UI_MainMenu::instance_;
const bool UI_MainMenu::reset_ = engine::Engine::RegisterClassReset([] { instance_.Reset(); });

void UI_MainMenu::Awake() {
  if (!ClaimSingleInstance(instance_, *this)) return;
  for (const auto& container : panelContainers)
    if (container) container->SetActive(true);
  // The index holds copies, so changing `panels` after Awake has no effect on SelectPanel. emplace
  // keeps the first panel of a name; a second one is logged and left out.
  for (const Panel& panel : panels)
    if (!panelsDic_.emplace(panel.panelName, panel).second)
      engine::log::Error("UI_MainMenu: TWO PANELS NAMED ", int(panel.panelName));
  lastPanel_ = PanelName::Menu;
}

void UI_MainMenu::Start() {
  auto select = [this](UI_Touch* touch, PanelName name) {
    // `name` is captured by value because the handler outlives this call and the helper's
    // parameters.
    if (touch) touch->TouchEvent.Subscribe(this, [this, name] { SelectPanel(name, true); });
  };
  select(backButton.Get(), PanelName::Menu);
  select(mapButton.Get(), PanelName::Map);
  select(customizationMapButton.Get(), PanelName::Map);
  select(customizationButton.Get(), PanelName::Customization);
  select(customizationShortcutButton.Get(), PanelName::Customization);

  PanelName first = PanelName::Menu;
  if (const SceneInfo* info = SceneInfo::Instance(); info && info->LastScene() == SceneReferences::GameScene) {
    // Back from a run: on the map at once, the other panels without their opening.
    for (auto& [name, panel] : panelsDic_)
      if (name != PanelName::Map && panel.HasInstantOpen && panel.Anim) panel.Anim->SetBool("InstantOpen", false);
    first = PanelName::Map;
  }
  // lastPanel_ is still Menu here, so SelectPanel clears the Menu panel's booleans before it sets
  // those of `first`. On a plain start both are the same panel, and the later set wins.
  SelectPanel(first, false);

  DisplayPlayerCredits();
  DisplayFuelUnit();
  StartProcess(CorporationProcess());
  started_ = true;
}

// An unknown name is logged and gives null, on which SelectPanel skips that step but carries on
// with the rest. The pointer leads to the map's own entry, not to a copy.
UI_MainMenu::Panel* UI_MainMenu::Find(PanelName name) {
  auto it = panelsDic_.find(name);
  if (it != panelsDic_.end()) return &it->second;
  engine::log::Error("UI_MainMenu: NO PANEL NAMED ", int(name));
  return nullptr;
}

void UI_MainMenu::SelectPanel(PanelName panelName, bool transition) {
  const PanelName previous = lastPanel_;
  // Both booleans are cleared since the panel may have been opened through either one. Closing has
  // to come before opening: when the shown panel is selected again, the reverse order would leave
  // it closed.
  if (Panel* shown = Find(previous); shown && shown->Anim) {
    if (shown->HasInstantOpen) shown->Anim->SetBool("InstantOpen", false);
    shown->Anim->SetBool("Open", false);
  }
  if (Panel* next = Find(panelName); next && next->Anim) {
    // A panel without HasInstantOpen goes through "Open" even when no transition was asked for.
    if (transition || !next->HasInstantOpen)
      next->Anim->SetBool("Open", true);
    else
      next->Anim->SetBool("InstantOpen", true);
  }
  if (leftButtonsAnim) leftButtonsAnim->SetBool("InstantOpen", true);
  if (backButtonAnim) backButtonAnim->SetBool("Open", panelName != PanelName::Menu);

  // The flag is never lowered again, so later visits to the map keep the scroll position they
  // find.
  if (panelName == PanelName::Map && !positionToLastLevel_) {
    positionToLastLevel_ = true;
    if (mapMenu) mapMenu->PositionToLastLevel();
  }
  // lastPanel_ still names the panel being left while the shop events run; a handler that asks
  // lastPanel() gets that one, not the new panel.
  if (panelName == PanelName::Customization) OpenShopEvent.Invoke();
  // After the opening above: selecting the customization while it is shown opens the shop and
  // closes it again at once.
  if (previous == PanelName::Customization) CloseShopEvent.Invoke();

  menuCameraActive_ = panelName != PanelName::Map;
  if (menuCamera) menuCamera->Active(menuCameraActive_);
  lastPanel_ = panelName;
}

void UI_MainMenu::DisplayPlayerCredits() {
  if (playerCreditText) playerCreditText->SetText(GlobalMethod::DisplayCredit(PlayerData::current.credits));
}

void UI_MainMenu::DisplayFuelUnit() {
  if (fuelUnitText) fuelUnitText->SetText(std::to_string(ShopUData::current ? ShopUData::current->fuelUnit : 0));
}

engine::Process UI_MainMenu::CorporationProcess() {
  const GlobalData* global = GlobalData::Instance();
  // An empty table must end the process here: the waits are inside the walk over the corporations,
  // so the outer loop would spin without ever yielding.
  if (!global || global->CorporationsDataDic().empty()) co_return;
  while (true) {
    // The catalog can only change with a new engine; walking its table by value keeps the
    // cycle safe all the same.
    const auto corporations = GlobalData::Instance()->CorporationsDataDic();
    for (const auto& [name, corporation] : corporations) {
      if (!corporation) continue;
      // The fades run as processes of their own, so their time is not added to the waits. The 2 s
      // shown include the 0.5 s fade-in, and the 0.5 s gap includes the 0.25 s fade-out, leaving
      // 0.25 s hidden before the next corporation.
      if (corporationGroup)
        StartProcess(UI_Tool::FadeCanvasGroup(corporationGroup, kCorporationFadeIn, false, false, false));
      const engine::Vec4 color = corporation->corporationColor;
      if (corporationPointImage) corporationPointImage->SetColor(color);
      if (corporationImage) {
        corporationImage->SetColor(color);
        if (!corporation->corporationSprite.empty())
          corporationImage->SetSprite(engine::ui::UIResources::Get().FindSprite(corporation->corporationSprite));
      }
      if (corporationPointsText) {
        corporationPointsText->SetColor(color);
        const auto& entries = PlayerData::current.corporationDatas;
        // The corporation's id doubles as the index into the player's entries, hence the range
        // test before it is used.
        const int id = corporation->id;
        // The record keeps one entry per corporation; one missing is an upkeep fault, said once.
        if (id >= 0 && id < entries.Count()) {
          corporationPointsText->SetText(std::to_string(entries[size_t(id)].corporationPoints));
        } else {
          engine::log::Error("UI_MainMenu: NO PLAYER ENTRY FOR CORPORATION ", id, "; THE CYCLE STOPS");
          co_return;
        }
      }
      co_await engine::Wait(kCorporationShown);
      if (corporationGroup)
        StartProcess(UI_Tool::FadeCanvasGroup(corporationGroup, kCorporationFadeOut, true, false, false));
      co_await engine::Wait(kCorporationGap);
    }
  }
}

}  // namespace Korvel
