#pragma once
// Music, sound and vibration preferences, stored as JSON. A record made by the constructor has
// everything off and both volumes 0; the first-start values are filled in by the settings manager.
namespace Korvel {

class GameSettings {
 public:
  bool initialized = false;
  float musicVolume = 0;  // 0 to 1
  float soundVolume = 0;  // 0 to 1
  bool musicOn = false;
  bool soundOn = false;
  bool vibrationOn = false;

  friend bool operator==(const GameSettings&, const GameSettings&) = default;
};

}  // namespace Korvel
