#pragma once
// The dashboard: a slide-out panel of the start panel that sums the player up: name, credits,
// the overall progression (a percentage and a gauge), the points with each corporation, and two
// browsers that loop: the missions (stars and high score, or a lock) and the achievements
// (progress, reward, unlocked or not). The dashboard button toggles it; the profile refreshes
// on every opening and the corporation lines are made on the first.
//
// It only reads the records, except for the player's name: the profile button opens the
// on-screen keyboard, and a name typed and confirmed there replaces the old one (kept to
// kMaxNameLength printable characters, blanks around it trimmed). Cancelling, losing focus or
// confirming an empty name keeps the old name. The name is stored at the next regular save.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CatalogNames.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/menus/UI_CorporationItem.h"
#include "ui/toolkit/UI_ItemSelection.h"
#include "ui/toolkit/UI_Stars.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

class PlayerData;

class UI_Dashboard : public engine::Component {
 public:
  static constexpr int kMaxNameLength = 20;  // characters (code points)

  static UI_Dashboard* instance() { return instance_.Get(); }

  // Authored.
  engine::Ref<engine::Animator> dashboardAnim;        // boolean "Open"
  engine::Ref<engine::Animator> dashboardButtonAnim;  // boolean "Open"
  engine::Ref<UI_Touch> dashboardButton;
  engine::Ref<UI_Touch> closeButton;  // on the panel itself: toggles it too
  // Profile.
  engine::Ref<engine::ui::Text> profileText;
  engine::Ref<engine::ui::Text> playerCreditsText;
  engine::Ref<engine::ui::Text> progressionPercentageText;
  engine::Ref<engine::ui::Slider> progressionSlider;
  engine::Ref<UI_Touch> profileButton;  // starts the name entry
  // Corporations: one line per name of corporationsOrder, made by `lineTemplate` under
  // corporationContainer.
  engine::Ref<engine::GameObject> corporationContainer;
  std::function<UI_CorporationItem&(engine::GameObject& container)> lineTemplate;
  std::vector<CorporationName> corporationsOrder;
  // Mission browser.
  engine::Ref<engine::ui::Text> missionNameText;
  engine::Ref<engine::ui::Text> highScoreText;
  engine::Ref<engine::GameObject> starsContainer;
  engine::Ref<engine::GameObject> highScoreContainer;
  engine::Ref<engine::GameObject> lockIcon;
  engine::Ref<UI_Stars> uiStars;
  UI_ItemSelection missionSelection;
  // Achievement browser.
  engine::Ref<engine::ui::Text> achievementNameText;
  engine::Ref<engine::ui::Text> achievementCreditsText;
  engine::Ref<engine::ui::Text> achievementProgressText;
  engine::Ref<engine::ui::Text> achievementDescriptionText;
  engine::Ref<engine::ui::Slider> achievementProgressSlider;
  UI_ItemSelection achievementSelection;
  engine::Ref<engine::GameObject> achievementCreditContainer;
  engine::Ref<engine::GameObject> achievementUnlockedContainer;

  bool openDashboard() const { return openDashboard_; }
  bool initialized() const { return initialized_; }
  bool startEnterName() const { return startEnterName_; }
  const std::vector<engine::Ref<UI_CorporationItem>>& corporationLines() const { return lines_; }

  void Toggle();
  void RefreshProfile();
  void ShowMission(int id);
  void ShowAchievement(int id);
  // Opens the on-screen keyboard for a new name (nothing when one is open already).
  void EnterName();

  // The player's progression, 0 to 1: the average mission points (10, 25, 50 or 100 for a
  // completed mission with 0 to 3 stars) and the share of unlocked achievements, halved and
  // capped at 100 %. Empty lists count as nothing.
  static float ProgressionFraction(const PlayerData& player);
  // What a typed name becomes: printable characters only, blanks around it trimmed, at most
  // kMaxNameLength characters. Empty when nothing is left.
  static std::string CleanName(const std::string& typed);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Process ShowFirstItems();
  void BuildCorporationLines();
  void ShowNameBeingTyped();

  std::vector<engine::Ref<UI_CorporationItem>> lines_;
  std::shared_ptr<engine::TouchScreenKeyboard> keyboard_;
  bool openDashboard_ = false;
  bool initialized_ = false;
  bool startEnterName_ = false;

  static engine::Ref<UI_Dashboard> instance_;
  static const bool reset_;
};

}  // namespace Korvel
