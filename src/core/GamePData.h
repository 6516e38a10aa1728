#pragma once
// The game-settings catalog: the player record's required version, the premium-edition switch
// and the addresses the settings screen opens (empty when the content names none).
#include <string>

namespace Korvel {

struct GamePData {
  int playerDataVersion = 0;
  bool premiumVersion = false;
  std::string makerWebPage;     // the maker's web page (http or https)
  std::string dataPrivacyPage;  // the player's data-privacy page, handed to the usage statistics
};

}  // namespace Korvel
