#pragma once
// Recipes for synthesised sounds and music, as authored in the sounds catalog (JSON):
//
//   catalog: { "sampleRate": Hz, "musicSampleRate": Hz (default: sampleRate),
//              "sounds": { name: sound... }, "music": { name: music... } }
//   sound:   { "layers": [layer...], "variants": 1-4, "spread": semitones between variants,
//              "length": s (at least this long: the gap before a looping sound repeats) }
//   layer:   { "wave": "sine"|"triangle"|"square"|"saw"|"noise", "freq": Hz, "to": Hz (a sweep),
//              "start": s, "length": s, "attack": s, "decay": s (exponential fall, 0 = held),
//              "release": s, "gain": 0..1, "lowpass": Hz }
//   music:   { "bpm", "bars", "root" (MIDI note), "scale": "minor"|"dorian"|"major",
//              "chords": [scale degree per bar, repeating], "pad", "arp", "lead", "bass", "drums"
//              (gains),
//              "seed" }; tracks are stereo (see MusicSynth for where each part sits)
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine::synth {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Layer {
  Wave wave = Wave::Sine;
  float freq = 440, to = 0;  // to = 0: no sweep
  float start = 0, length = 0.1f;
  float attack = 0.005f, decay = 0, release = 0.01f;
  float gain = 0.5f;
  float lowpass = 0;  // 0: none
};

struct SoundRecipe {
  std::vector<Layer> layers;
  int variants = 1;
  float spread = 1.5f;  // semitones between neighbouring variants
  float length = 0;     // the clip lasts at least this long (silence after the layers)
};

struct MusicRecipe {
  float bpm = 100;
  int bars = 32;
  int root = 45;
  std::string scale = "minor";
  std::vector<int> chords{0};
  float pad = 0.1f, arp = 0.05f, lead = 0, bass = 0.1f, drums = 0;
  uint32_t seed = 1;
  double Seconds() const { return bars * 4 * 60.0 / bpm; }
};

struct SoundCatalog {
  int sampleRate = 44100;
  // The music's own rate; 0: the sounds' rate. The music is made as it plays, so its rate costs
  // synthesis time, not memory.
  int musicSampleRate = 0;
  int MusicRate() const { return musicSampleRate > 0 ? musicSampleRate : sampleRate; }
  std::map<std::string, SoundRecipe> sounds;
  std::map<std::string, MusicRecipe> music;
};

// Reads a catalog. Each problem (a wrong type, an unknown wave or field, a value out of range)
// is added to `problems` as "JSON path: what is wrong", e.g.
// "/sounds/laser_shot/layers/0/gain: must be a number from 0 to 1, not 2". The faulty sound or
// track is left out; the rest is kept.
SoundCatalog ParseSoundCatalog(const nlohmann::json& doc, std::vector<std::string>& problems);

}  // namespace engine::synth
