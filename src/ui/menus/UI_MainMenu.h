#pragma once
// The menu scene's three panels under one component: the start panel (Menu), the mission map
// (Map) and the turret customization (Customization). Selecting a panel closes the one shown
// and opens the new one through their animation controllers (booleans "Open" and, where the
// panel has it, "InstantOpen"), shows the back button away from the start panel, centres the map
// on the player's mission the first time it opens, and tells the shop when its panel opens and
// closes. Returning from a run, the menu opens straight on the map without the opening
// animation. It also keeps the credits and fuel-unit read-outs and the corner that cycles
// through the corporations (2.5 s each) with the player's points for each.
#include <map>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menuscene/MenuCamera.h"
#include "ui/menus/UI_MapMenu.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

class UI_MainMenu : public engine::Component {
 public:
  enum class PanelName { Menu = 0, Map = 1, Customization = 2 };

  struct Panel {
    PanelName panelName = PanelName::Menu;
    engine::Ref<engine::Animator> Anim;
    bool HasInstantOpen = false;
  };

  UI_MainMenu() { wantsFrameCalls_ = false; }
  static UI_MainMenu* Instance() { return instance_.Get(); }

  // Authored.
  engine::Ref<UI_Touch> backButton;
  engine::Ref<UI_Touch> mapButton;
  engine::Ref<UI_Touch> customizationMapButton;
  engine::Ref<UI_Touch> customizationButton;
  engine::Ref<UI_Touch> customizationShortcutButton;
  engine::Ref<engine::Animator> backButtonAnim;
  engine::Ref<engine::Animator> leftButtonsAnim;
  engine::Ref<MenuCamera> menuCamera;  // active on every panel but the map
  engine::Ref<UI_MapMenu> mapMenu;
  engine::Ref<engine::ui::Text> playerCreditText;
  engine::Ref<engine::ui::Text> fuelUnitText;
  engine::Ref<engine::ui::CanvasGroup> corporationGroup;
  engine::Ref<engine::ui::Text> corporationPointsText;
  engine::Ref<engine::ui::Image> corporationPointImage;
  engine::Ref<engine::ui::Image> corporationImage;
  std::vector<Panel> panels;
  std::vector<engine::Ref<engine::GameObject>> panelContainers;

  // The customization shop's hooks: raised where the shop opens (its panel selected) and where
  // it closes (its panel replaced), so that the shop puts the equipped skin back on show.
  engine::Event<> OpenShopEvent;
  engine::Event<> CloseShopEvent;

  PanelName lastPanel() const { return lastPanel_; }
  bool positionToLastLevel() const { return positionToLastLevel_; }
  bool menuCameraActive() const { return menuCameraActive_; }
  bool started() const { return started_; }  // its first frame is behind it

  void SelectPanel(PanelName panelName, bool transition);
  void OpenMenu() { SelectPanel(PanelName::Menu, true); }
  void DisplayPlayerCredits();
  void DisplayFuelUnit();

  // The corporation cycle's timing, in seconds from a corporation's start.
  static constexpr float kCorporationFadeIn = 0.5f;
  static constexpr float kCorporationShown = 2.0f;
  static constexpr float kCorporationFadeOut = 0.25f;
  static constexpr float kCorporationGap = 0.5f;  // from the start of the fade-out

  void Awake() override;
  void Start() override;

 private:
  engine::Process CorporationProcess();
  Panel* Find(PanelName name);

  std::map<PanelName, Panel> panelsDic_;
  PanelName lastPanel_ = PanelName::Menu;
  bool positionToLastLevel_ = false;
  bool menuCameraActive_ = true;
  bool started_ = false;
  static engine::Ref<UI_MainMenu> instance_;
  static const bool reset_;
};

}  // namespace Korvel
