#pragma once
// The game-settings catalog: the player record's required version and the premium-edition switch.
namespace Korvel {

struct GamePData {
  int playerDataVersion = 0;
  bool premiumVersion = false;
};

}  // namespace Korvel
