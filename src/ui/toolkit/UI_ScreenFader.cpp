/*
 * Steps a progress value each frame and passes it through the curve to the image's opacity. The
 * static calls forward to the scene's instance, which switches the image on and starts a process;
 * the two processes meet only in fadeIn, which the fade to black tests before every step.
 */
#include "ui/toolkit/UI_ScreenFader.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace Korvel {

void UI_ScreenFader::FadeOut(float duration) {
  if (UI_ScreenFader* fader = Instance()) fader->StartFadeOut(duration);
}

void UI_ScreenFader::FadeIn(float duration) {
  if (UI_ScreenFader* fader = Instance()) fader->StartFadeIn(duration);
}

bool UI_ScreenFader::Faded() {
  UI_ScreenFader* fader = Instance();
  return fader && fader->fadedOut_;
}

void UI_ScreenFader::Awake() {
  Singleton::Awake();
  if (!IsInstance()) return;
  ShowScreen(false);
}

void UI_ScreenFader::StartFadeOut(float duration) {
  fadedOut_ = true;
  ShowScreen(true);
  StartProcess(FadeOutProcess(duration));
}

void UI_ScreenFader::StartFadeIn(float duration) {
  fadedOut_ = false;
  ShowScreen(true);
  StartProcess(FadeInProcess(duration));
  fadeIn = true;
}

engine::Process UI_ScreenFader::FadeOutProcess(float duration) {
  float t = 0;
  // Progress per second: a 0.5 s fade has a rate of 2, so a 0.1 s frame adds 0.2.
  const float rate = 1 / duration;
  while (t < 1) {
    if (fadeIn) co_return;
    t += engine::GameTime().unscaledDeltaTime * rate;
    SetOpacity(curve.Evaluate(t));
    co_await engine::NextFrame();
  }
  // The last step can overshoot 1 and an authored curve may end elsewhere, so full black is set
  // outright.
  SetOpacity(1);
}

engine::Process UI_ScreenFader::FadeInProcess(float duration) {
  // The same curve is run backwards, from 1 down to 0.
  float t = 1;
  const float rate = 1 / duration;
  do {
    t -= engine::GameTime().unscaledDeltaTime * rate;
    SetOpacity(curve.Evaluate(t));
    co_await engine::NextFrame();
  } while (t > 0);
  SetOpacity(0);
  ShowScreen(false);
  // Until this is cleared, a fade to black ends at its next test of the flag.
  fadeIn = false;
}

void UI_ScreenFader::SetOpacity(float a) {
  if (screenImage) screenImage->SetColor({0, 0, 0, a});
}

void UI_ScreenFader::ShowScreen(bool on) {
  if (screenImage) screenImage->gameObject().SetActive(on);
}

}  // namespace Korvel
