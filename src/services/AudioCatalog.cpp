/*
 * Fills the managers' tables from the bank's names and puts both managers, with a source each, on
 * one object.
 */
#include "services/AudioCatalog.h"

namespace Korvel {

void AuthorMusic(MusicManager& manager, const engine::SoundBank& bank) {
  // Clearing first makes a repeated call replace the table instead of doubling it.
  manager.musics.clear();
  for (const std::string& name : bank.MusicNames())
    if (engine::AudioClipPtr clip = bank.Music(name)) manager.musics.push_back({name, clip, 1});
}

void AuthorSounds(SoundManager& manager, const engine::SoundBank& bank) {
  manager.clips.clear();
  manager.multiSoundDatas.clear();
  for (const std::string& name : bank.SoundNames()) {
    const std::vector<engine::AudioClipPtr>& variants = bank.Variants(name);
    // A name without clips goes into neither table, and front() on an empty vector would be
    // undefined.
    if (variants.empty()) continue;
    manager.clips.push_back({name, variants.front(), 1});
    manager.multiSoundDatas.push_back({name, variants, 1});
  }
}

void AddAudioManagers(engine::GameObject& root, const engine::SoundBank& bank) {
  auto& musicSource = root.AddComponent<engine::AudioSource>();
  // Only music loops here; the sound source below plays one-shots.
  musicSource.loop = true;
  auto& music = root.AddComponent<MusicManager>();
  music.source = &musicSource;
  AuthorMusic(music, bank);
  auto& sound = root.AddComponent<SoundManager>();
  sound.mainSource = &root.AddComponent<engine::AudioSource>();
  AuthorSounds(sound, bank);
}

}  // namespace Korvel
