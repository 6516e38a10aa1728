/*
 * Runs each fade as a process and switches the image's enabled flag around it. Both fades are
 * given the opacity that Awake reads from the image, so Awake has to run before Display or Hide.
 */
#include "ui/toolkit/UI_Background.h"

#include "engine/core/GameObject.h"
#include "ui/toolkit/UI_Tool.h"

namespace Korvel {

namespace {
constexpr float kShowSeconds = 0.5f;
constexpr float kHideSeconds = 0.25f;
constexpr float kHideMargin = 0.1f;  // the image goes off a little after its fade has ended
}  // namespace

void UI_Background::Awake() {
  engine::ui::Image* image = backgroundImage.Get();
  if (!image) return;
  backgroundAlpha = image->alpha();
  image->SetEnabled(isActiveOnStart);
  image->gameObject().SetActive(true);
}

void UI_Background::Display() {
  if (!backgroundImage) return;
  StartProcess(UI_Tool::FadeGraphic(backgroundImage.Get(), kShowSeconds, false, backgroundAlpha));
  backgroundImage->SetEnabled(true);
}

void UI_Background::Hide() {
  if (!backgroundImage) return;
  StartProcess(HideProcess());
}

engine::Process UI_Background::HideProcess() {
  StartProcess(UI_Tool::FadeGraphic(backgroundImage.Get(), kHideSeconds, true, backgroundAlpha));
  backgroundImage->SetEnabled(true);
  // The wait comes to 0.35 s; the image may be gone by then, so the reference is tested again
  // afterwards.
  co_await engine::Wait(kHideSeconds + kHideMargin);
  if (backgroundImage) backgroundImage->SetEnabled(false);
}

}  // namespace Korvel
