#pragma once
// The full-screen fade to and from black. It runs on real time, so it works while the game is
// paused. A fade from black cancels a fade to black that is still running (on that fade's next
// frame); a fade to black never cancels a fade from black.
//
// One per scene: the screen image is a black full-screen image on a child object (switched off
// when the fader is created, so a scene starts unfaded). The class-wide FadeOut / FadeIn act on
// the scene's instance and do nothing in a scene without one.
#include "core/Singleton.h"
#include "engine/anim/KeyedCurve.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Korvel {

class UI_ScreenFader : public Singleton<UI_ScreenFader> {
 public:
  UI_ScreenFader() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::ui::Image> screenImage;
  engine::KeyedCurve curve = engine::KeyedCurve::Linear(0, 0, 1, 1);  // progress 0..1 → opacity

  bool fadeIn = false;  // a fade from black is running

  // To black over `duration` real seconds; the screen then stays black.
  static void FadeOut(float duration);
  // From black over `duration` real seconds; the screen image is then switched off.
  static void FadeIn(float duration);
  // The last fade asked for was to black (whether or not it has finished).
  static bool Faded();

  void StartFadeOut(float duration);
  void StartFadeIn(float duration);

  void Awake() override;

 private:
  engine::Process FadeOutProcess(float duration);
  engine::Process FadeInProcess(float duration);
  void SetOpacity(float a);
  void ShowScreen(bool on);
  bool fadedOut_ = false;
};

}  // namespace Korvel
