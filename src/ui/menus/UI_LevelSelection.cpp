#include "ui/menus/UI_LevelSelection.h"

#include <string>

#include "engine/ui/UIResources.h"
#include "ui/menus/UI_MapMenu.h"

namespace Korvel {

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}
}  // namespace

void UI_LevelSelection::Init(const LevelData& levelData, const PlayerData::PlayerLevelData& playerLevelData,
                             bool needStars, const std::string& levelName) {
  levelData_ = &levelData;
  playerLevelData_ = playerLevelData;
  needStars_ = needStars;
  levelName_ = levelName;
  initialized_ = true;
  if (levelText) levelText->SetText(levelName);

  if (levelIcon && !levelData.missionSprite.empty())
    if (const engine::ui::Sprite* icon = engine::ui::UIResources::Get().FindSprite(levelData.missionSprite))
      levelIcon->SetSprite(icon);
  for (size_t k = 0; k < stars.size(); ++k)
    if (stars[k]) stars[k]->SetSprite(playerLevelData.stars > int(k) ? starFill : starEmpty);

  // The touch asks Touched(), which reads the state set here: selecting the mission when it is
  // unlocked, the stars notice when it waits for stars, nothing otherwise.
  if (!wired_ && levelButton) {
    levelButton->TouchEvent.Subscribe(this, [this] { Touched(); });
    wired_ = true;
  }

  const bool unlocked = playerLevelData.unlocked;
  if (needStars) {
    Show(starImage, true);
    if (levelAnimatedButton) levelAnimatedButton->SetInteractable(true);
    Show(lockedImage, false);
    Show(levelContainer, false);
  } else {
    Show(starImage, false);
    if (levelAnimatedButton) levelAnimatedButton->SetInteractable(unlocked);
    Show(levelContainer, unlocked);
    Show(starsContainer, unlocked);
    Show(lockedImage, !unlocked);
  }
}

void UI_LevelSelection::Start() {
  // A marker the map never set up (no mission of the catalog behind it) stays locked.
  if (initialized_) return;
  Show(lockedImage, true);
  Show(levelContainer, false);
}

void UI_LevelSelection::Touched() {
  UI_MapMenu* map = mapMenu.Get();
  if (!initialized_ || !map || !levelData_) return;
  if (playerLevelData_.unlocked) {
    map->SelectLevel(*this);
  } else if (needStars_) {
    const int required = levelData_->unlockLevelDatas.empty() ? 0 : levelData_->unlockLevelDatas.front().stars;
    map->OpenInfo("MISSION LOCKED",
                  "<color=#ffaa00>" + std::to_string(required) + "</color> stars are required to access the mission.");
  }
}

}  // namespace Korvel
