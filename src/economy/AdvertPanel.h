#pragma once
// What the local advert service shows: the stand-in "video" as a full-screen panel with its
// countdown and a close button (which skips it), and the banner as a strip at the top. A real
// advert service draws its own; with one installed the panel stays hidden.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Korvel {

class AdvertPanel : public engine::Component {
 public:
  // Authored.
  engine::Ref<engine::GameObject> videoPanel;
  engine::Ref<engine::ui::Text> countdownText;
  engine::Ref<engine::GameObject> bannerStrip;

  // The close button's press: the video ends as skipped.
  void Close();

  void Start() override;
  void Update() override;

 private:
  void Refresh();
  int shownSeconds_ = -1;
};

}  // namespace Korvel
