#pragma once
// One mission's marker on the mission map: its icon, number and name with the stars won on it,
// a lock while it is locked, or the star marker while it waits only for stars (a touch then
// tells how many are needed). A touch on an unlocked marker selects the mission on the map.
#include <string>
#include <vector>

#include "core/LevelData.h"
#include "core/PlayerData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/UI_Touch.h"

namespace Korvel {

class UI_MapMenu;

class UI_LevelSelection : public engine::Component {
 public:
  UI_LevelSelection() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<UI_Touch> levelButton;
  engine::Ref<engine::ui::Button> levelAnimatedButton;  // the platform under the marker
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::GameObject> levelContainer;
  engine::Ref<engine::GameObject> starsContainer;
  engine::Ref<engine::GameObject> lockedImage;
  engine::Ref<engine::GameObject> starImage;  // waiting only for stars
  engine::Ref<engine::ui::Image> levelIcon;
  std::vector<engine::Ref<engine::ui::Image>> stars;
  const engine::ui::Sprite* starFill = nullptr;
  const engine::ui::Sprite* starEmpty = nullptr;
  engine::Ref<UI_MapMenu> mapMenu;  // the map it selects on

  // Set by Init.
  const LevelData* levelData() const { return levelData_; }
  const PlayerData::PlayerLevelData& playerLevelData() const { return playerLevelData_; }
  const std::string& levelName() const { return levelName_; }
  bool initialized() const { return initialized_; }
  bool needStars() const { return needStars_; }

  // The marker for `levelData` as the player's record `playerLevelData` has it. Called again on
  // each visit of the menu: the touch is wired once, and does what the latest Init says.
  void Init(const LevelData& levelData, const PlayerData::PlayerLevelData& playerLevelData, bool needStars,
            const std::string& levelName);

  void Start() override;

 private:
  void Touched();

  const LevelData* levelData_ = nullptr;
  PlayerData::PlayerLevelData playerLevelData_;
  std::string levelName_;
  bool initialized_ = false;
  bool needStars_ = false;
  bool wired_ = false;
};

}  // namespace Korvel
