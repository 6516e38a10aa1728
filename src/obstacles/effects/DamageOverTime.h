#pragma once
// Damage over time, authored as damage per frame of a 60 Hz display.
//
// Applied once per frame as authored, the total would follow the display: a 144 Hz phone would
// burn the ship more than twice as hard as a 60 Hz one, and the web build runs at whatever the
// browser gives. So each frame deals the authored amount scaled by the frame's share of a 60 Hz
// frame, and the last frame only for the time that was left: the total is always
// damagePerFrame × 60 × duration (a 2 s burn at 0.01 deals 1.2), at any frame rate.
#include "engine/core/Ref.h"
#include "engine/process/Process.h"

namespace Korvel {

class Health;

namespace DamageOverTime {

inline constexpr float kReferenceFrameRate = 60;

// The damage of `seconds` of play at `damagePerFrame` per reference frame.
inline float DamageFor(float damagePerFrame, float seconds) { return damagePerFrame * kReferenceFrameRate * seconds; }

// Hurts `target` every frame for `duration` seconds of game time, from the next frame on; ends
// early when the target goes away. Run it on the effect that causes it, so that it stops with it.
engine::Process Run(engine::Ref<Health> target, float duration, float damagePerFrame);

}  // namespace DamageOverTime

}  // namespace Korvel
