#pragma once
// A light that loops upward along a line: it climbs at `speed` units per second to 100 units
// above the line's middle plus half its height, then starts again offsetStart below the
// mirrored point.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Korvel {

class UI_LineLightAnim : public engine::Component {
 public:
  // Authored.
  engine::Ref<engine::ui::RectTransform> lineRect;
  engine::Ref<engine::ui::RectTransform> lineLightRect;
  float speed = 10;
  bool playOnStart = true;
  float offsetStart = 20;

  // Run-time state.
  float heightDestination = 0;
  float startPos = 0;
  bool play = false;

  void Play() { play = true; }
  void Stop();

  void Start() override;
  void Update() override;

 private:
  void PutLightAt(float y);
};

}  // namespace Korvel
