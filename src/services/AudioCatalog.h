#pragma once
// Authors the music and sound managers' tables from the synthesised sound bank. The loudness is
// already in the synthesised clips, so every entry keeps volume 1. Each sound goes into both
// tables (its first clip as the single sound, all its clips as the variants), so a caller may
// play any sound either way. Call before the managers awake: they build their lookups then.
#include "engine/audio/synth/SoundBank.h"
#include "engine/core/GameObject.h"
#include "services/MusicManager.h"
#include "services/SoundManager.h"

namespace Korvel {

void AuthorMusic(MusicManager& manager, const engine::SoundBank& bank);
void AuthorSounds(SoundManager& manager, const engine::SoundBank& bank);

// Adds both managers to the persistent root, each with its own source, authored from the bank.
void AddAudioManagers(engine::GameObject& root, const engine::SoundBank& bank);

}  // namespace Korvel
