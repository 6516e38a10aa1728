#pragma once
// Open and close sounds of a panel. Nothing in code calls them: the panel's animation events or
// controls do (wired where the panel is built).
#include "engine/core/Component.h"
#include "services/SoundManager.h"

namespace Korvel {

class AudioPanel : public engine::Component {
 public:
  AudioPanel() { wantsFrameCalls_ = false; }

  bool enable = true;  // authored

  void AudioOpenPanel() const {
    if (enable) SoundManager::PlaySound("open_panel");
  }
  void AudioClosePanel() const {
    if (enable) SoundManager::PlaySound("close_panel");
  }
};

}  // namespace Korvel
