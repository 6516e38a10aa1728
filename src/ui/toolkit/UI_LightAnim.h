#pragma once
// A light sweep built of a mask wipe and a sliding image: playing opens the mask (its
// completion event, wired with the screen, can start the image); resetting puts both back.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/toolkit/UI_ImageAnim.h"
#include "ui/toolkit/UI_MaskAnim.h"

namespace Korvel {

class UI_LightAnim : public engine::Component {
 public:
  UI_LightAnim() { wantsFrameCalls_ = false; }

  engine::Ref<UI_MaskAnim> maskAnim;
  engine::Ref<UI_ImageAnim> imageAnim;

  void PlayAnim() {
    if (maskAnim) maskAnim->StartAnim();
  }
  void ResetAnim() {
    if (imageAnim) imageAnim->ResetAnim();
    if (maskAnim) maskAnim->ResetAnim();
  }
  // The colour of the sliding image.
  void SetLightColor(const engine::Vec4& color) {
    if (engine::ui::Image* image = imageAnim ? imageAnim->Image() : nullptr) image->SetColor(color);
  }
};

}  // namespace Korvel
