#pragma once
// The game scene serves both ways of playing. The menu records the chosen mode in
// currentGameMode and loads the game scene; there this controller switches on the scene objects
// of that mode and off those of the other (before any of them runs its first frame), and offers
// the two ways out of a run: reload the game scene or go home to the menu, both behind a fade to
// black and a fade of the music. One scene change is asked for per scene; later requests are
// dropped (the guard is rebuilt with the next scene).
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "flow/GameMode.h"

namespace Korvel {

class GameModeController : public Singleton<GameModeController> {
 public:
  struct GameModeContainer {
    GameMode gameMode = GameMode::Mission;
    std::vector<engine::Ref<engine::GameObject>> gameModeObjects;
    GameMode Mode() const { return gameMode; }
    // Switches every object on or off, in order.
    void Enable(bool enable) const;
  };

  static constexpr float kFadeSeconds = 0.8f;
  static constexpr float kMusicFadeSeconds = 1;
  static constexpr float kLoadDelaySeconds = 1;

  GameModeController() { wantsFrameCalls_ = false; }

  // The mode of the run to play; it survives scene changes.
  static GameMode currentGameMode;
  // Raised by LoadHome before the menu loads (also by a second LoadHome whose load is dropped).
  engine::Event<> OnGoHome;
  std::vector<GameModeContainer> gameModeContainers;  // authored

  void ReloadGame();
  void LoadHome();
  bool loadingScene() const { return loadingScene_; }

  void Awake() override;
  void Start() override;

 private:
  void LoadScene(const char* scene);
  bool loadingScene_ = false;
  static const bool reset_;
};

}  // namespace Korvel
