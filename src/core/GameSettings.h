#pragma once
// Music, sound, vibration and motion preferences, stored as JSON. A record made by the constructor
// has everything off and both volumes 0; the first-start values are filled in by the settings
// manager. A key missing from a stored file keeps the constructor's value, so files written before
// a field existed still load (reducedMotion then stays off: the shakes and flashes play).
namespace Korvel {

class GameSettings {
 public:
  bool initialized = false;
  float musicVolume = 0;  // 0 to 1
  float soundVolume = 0;  // 0 to 1
  bool musicOn = false;
  bool soundOn = false;
  bool vibrationOn = false;
  // Calmer play for players sensitive to motion: no screen shake and no red flash at the screen's
  // edges when the ship is hit.
  bool reducedMotion = false;

  friend bool operator==(const GameSettings&, const GameSettings&) = default;
};

}  // namespace Korvel
