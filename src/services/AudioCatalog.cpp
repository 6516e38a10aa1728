#include "services/AudioCatalog.h"

namespace Korvel {

void AuthorMusic(MusicManager& manager, const engine::SoundBank& bank) {
  manager.musics.clear();
  for (const std::string& name : bank.MusicNames())
    if (engine::AudioClipPtr clip = bank.Music(name)) manager.musics.push_back({name, clip, 1});
}

void AuthorSounds(SoundManager& manager, const engine::SoundBank& bank) {
  manager.clips.clear();
  manager.multiSoundDatas.clear();
  for (const std::string& name : bank.SoundNames()) {
    const std::vector<engine::AudioClipPtr>& variants = bank.Variants(name);
    if (variants.empty()) continue;
    manager.clips.push_back({name, variants.front(), 1});
    manager.multiSoundDatas.push_back({name, variants, 1});
  }
}

}  // namespace Korvel
