#pragma once
// The menu scene ("Menu") until the real main menu comes: the player's credits and a grid of the
// catalog's missions, each card with the stars won on it (locked missions show a lock and take
// no touch), and a play button that starts the chosen mission through the scene loader. Coming
// home from the pause window arrives with game time stopped: the scene starts it again, and
// plays the menu music. When the player's progress cannot be loaded or saved, a notice in red
// takes the heading's place.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/UI_Touch.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace Korvel {

struct Content;

class MissionSelect : public engine::Component {
 public:
  struct Card {
    int levelID = 0;
    engine::Ref<UI_Touch> touch;
    engine::Ref<engine::ui::Image> frame;  // lit on the chosen card
  };

  // Authored.
  std::shared_ptr<const Content> content;
  std::vector<Card> cards;
  engine::Ref<UI_Touch> playButton;
  engine::Ref<engine::ui::Text> playCaption;

  // The chosen mission (-1: none yet).
  int selected() const { return selected_; }
  // Chooses an unlocked mission; a locked or unknown one is refused (false).
  bool Select(int levelID);
  // Starts the chosen mission (once per scene).
  void Play();

  MissionSelect() { wantsFrameCalls_ = false; }

  void Start() override;

 private:
  int selected_ = -1;
  bool starting_ = false;
};

void BuildMissionSelectScene(engine::Scene& scene, std::shared_ptr<const Content> content);
// Registers the scene under SceneReferences::MenuScene.
void RegisterMissionSelectScene(engine::Engine& engine, std::shared_ptr<const Content> content);

}  // namespace Korvel
