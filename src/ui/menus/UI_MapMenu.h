#pragma once
// The mission map: a chart of the missions (and, with the expedition menu, the expeditions)
// that scrolls up and down. Init sets every marker and link from the catalogs and the player's
// record; a touch on an unlocked marker opens the detail card (high score, stars, credits still
// to win) whose play button raises PlayMissionEvent for the mission it set as the level
// manager's current one. While the chart scrolls to a marker by itself, mapBlock swallows
// touches on it.
//
// Drivers from outside (tests, a campaign autopilot) find what to touch here: the markers'
// levelButton in missionSelections, playButton, closeButton, and the notice's infoWindow.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/KeyedCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/menus/UI_ExpeditionMenu.h"
#include "ui/menus/UI_ExpeditionSelection.h"
#include "ui/menus/UI_LevelLink.h"
#include "ui/menus/UI_LevelSelection.h"
#include "ui/toolkit/UI_Stars.h"
#include "ui/toolkit/UI_Touch.h"
#include "ui/toolkit/UI_WindowBlock.h"

namespace Korvel {

class UI_MapMenu : public engine::Component {
 public:
  struct MissionSelection {
    engine::Ref<UI_LevelSelection> LevelSelection;
    std::string LevelName;
  };

  UI_MapMenu() { wantsFrameCalls_ = false; }
  static UI_MapMenu* instance() { return instance_.Get(); }

  engine::Event<> PlayMissionEvent;

  // Authored.
  std::vector<engine::Ref<engine::GameObject>> panels;  // switched on when the map is made
  std::vector<MissionSelection> missionSelections;      // entry i: mission i of the catalog
  // One link per unlock condition: mission 0's conditions first, in their order, then
  // mission 1's, and so on.
  std::vector<engine::Ref<UI_LevelLink>> missionLinks;
  // The expeditions' links, in the same order over the expedition catalog.
  std::vector<engine::Ref<UI_LevelLink>> expeditionLinks;
  std::vector<engine::Ref<UI_ExpeditionSelection>> expeditionSelections;  // entry j: expedition j
  engine::Ref<UI_ExpeditionMenu> expeditionMenu;

  engine::Ref<engine::ui::ScrollRect> scrollRect;
  engine::Ref<engine::ui::RectTransform> content;
  engine::KeyedCurve scrollCurve = engine::KeyedCurve::Constant(0, 1, 1);
  engine::Ref<engine::ui::Image> mapBlock;

  // The detail card.
  engine::Ref<UI_Touch> BGTouch;
  engine::Ref<UI_Touch> closeButton;
  engine::Ref<UI_Touch> playButton;
  engine::Ref<engine::Animator> levelSelectAnim;  // boolean "Open"
  engine::Ref<UI_Stars> uiStars;
  engine::Ref<engine::ui::Text> levelTitleText;
  engine::Ref<engine::ui::Text> highScoreText;
  engine::Ref<engine::ui::Text> primeCreditText;
  engine::Ref<engine::ui::Text> starsCreditText;
  engine::Ref<engine::GameObject> primeCreditContainer;
  engine::Ref<engine::GameObject> starsCreditContainer;
  engine::Ref<engine::ui::Image> missionIcon;
  engine::Ref<engine::ui::Slider> scoreSlider;

  engine::Ref<engine::GameObject> levelAnim;  // the player's current mission

  // Notices.
  engine::Ref<UI_WindowBlock> inDevWindow;
  engine::Ref<UI_WindowBlock> infoWindow;
  engine::Ref<engine::ui::Text> inDevText;
  engine::Ref<engine::ui::Text> infoText;
  engine::Ref<engine::ui::Text> infoTitleText;
  std::string inDevDesc;

  // State.
  engine::Ref<UI_LevelSelection> currentLevelSelection;
  bool selectLevel = false;  // the card is open
  bool selecting = false;    // the chart scrolls to a marker

  void Init();
  void PositionToLastLevel();
  void SelectLevel(UI_LevelSelection& levelSelection);
  void CloseLevelCard();
  void OpenInfo(const std::string& title, const std::string& message);
  void SetLevelAnim(engine::GameObject& container);
  // Scrolls the chart so that the marker stands in the middle of the view (as far as the chart
  // reaches), at once or over half a second.
  void ScrollTo(engine::ui::RectTransform& levelPos, bool transition);

  void Awake() override;
  void Start() override;

 private:
  // The expeditions' links and markers (step 4 of Init).
  void InitExpeditions(int totalStars);
  engine::Process ScrollProcess(engine::Ref<engine::ui::RectTransform> levelPos, bool transition);
  float Destination(const engine::ui::RectTransform& levelPos) const;

  static engine::Ref<UI_MapMenu> instance_;
  static const bool reset_;
};

}  // namespace Korvel
