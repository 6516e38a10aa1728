#pragma once
// The mission HUD's animation controllers, shared read-only by every HUD built:
//   ButtonOpen    boolean "Open": the weapon button grows to full size and its dimming child
//                 "Dim" clears; closed, it shrinks a little under the dimming.
//   DamageFlash   trigger "TakeDamage": a red flash of the object's picture; boolean
//                 "Damaged": a slow red pulse while the ship lives on its reserve.
//   HeartPulse    boolean "Damaged": the heart beats.
//   ScoreGain     trigger "Score": the gain label pops up and fades (a new gain restarts it).
//   PanelOpen     boolean "Open": the panel pops open from nothing, and shrinks away again.
//   BannerOpen    triggers "Open" and "Close": the countdown banner, likewise.
//   BannerPlay    boolean "Play": the countdown number beats once a second.
#include <memory>

#include "engine/anim/AnimatorController.h"

namespace Korvel::hud_anim {

using Controller = std::shared_ptr<const engine::AnimatorController>;

Controller ButtonOpen();
Controller DamageFlash();
Controller HeartPulse();
Controller ScoreGain();
Controller PanelOpen();
Controller BannerOpen();
Controller BannerPlay();

}  // namespace Korvel::hud_anim
