#pragma once
// The game-settings catalog: the player record's required version, the premium-edition switch
// the addresses the settings screen opens (empty when the content names none) and the advert
// service's settings.
#include <string>

namespace Korvel {

struct GamePData {
  int playerDataVersion = 0;
  bool premiumVersion = false;
  std::string makerWebPage;       // the maker's web page (http or https)
  std::string dataPrivacyPage;    // the player's data-privacy page, handed to the usage statistics
  std::string googlePlayStoreId;  // the advert service's game identifier (7 digits; empty: none)
  bool advertTestMode = false;    // the advert service started in test mode
};

}  // namespace Korvel
