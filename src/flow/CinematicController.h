#pragma once
// Cut scenes after a mission, as the mission controller asks for them:
//   idle → LoadCinematic(id): the cut scene made from its template, hidden → PlayCinematic: shown,
//   its timeline and its captions played → completed (OnCinematicCompleted, once): at the end of
//   the timeline, or 1 s after the player skipped, each behind a 1 s fade to black.
//
// A touch anywhere shows the skip button for 3 s (then it fades out over 1 s); a touch of the
// skip button skips. The timeline, the captions and the end wait in game time.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/process/Process.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/Cinematic.h"

namespace Korvel {

class UI_Touch;

class CinematicController : public engine::Component {
 public:
  struct CinematicData {
    int id = 0;
    engine::Template cinematicTemplate;  // its root carries a Cinematic
    int ID() const { return id; }
    const engine::Template& CinematicTemplate() const { return cinematicTemplate; }
  };

  CinematicController() { wantsFrameCalls_ = false; }

  // The id in decimal.
  static engine::Event<const std::string&> OnStartCinematic;
  static engine::Event<const std::string&> OnSkipCinematic;
  engine::Event<> OnCinematicCompleted;

  // Authored.
  std::vector<CinematicData> cinematicDatas;
  engine::Ref<engine::GameObject> cinematicContainer;  // parent of the cut scene made
  engine::Ref<engine::GameObject> cinematicUI;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<UI_Touch> skipButton;
  engine::Ref<engine::ui::Image> skipImage;
  engine::Ref<UI_Touch> screenTouch;

  bool HasCinematicID(int id) const;
  void LoadCinematic(int id);
  void PlayCinematic();

  Cinematic* currentCinematic() const { return currentCinematic_.Get(); }
  bool stopCinematic() const { return stopCinematic_; }
  bool touchingScreen() const { return touchingScreen_; }

  void Awake() override;

 private:
  engine::Process EndProcess(float length);
  engine::Process CaptionProcess(std::vector<CinematicStep> steps);
  engine::Process ScreenTouchProcess();
  engine::Process SkipProcess();
  void ScreenTouch();
  void Skip();

  engine::Ref<Cinematic> currentCinematic_;
  engine::Ref<engine::TimelinePlayer> cinematicPlayer_;
  int currentId_ = -1;
  bool stopCinematic_ = false;
  bool touchingScreen_ = false;
  static const bool reset_;
};

}  // namespace Korvel
