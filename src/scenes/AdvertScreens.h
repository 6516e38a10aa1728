#pragma once
// The adverts on the persistent root: the manager with its video and banner components, and
// the local service's panel (the stand-in video with its countdown and close, the banner strip)
// on a canvas above everything, the loading screen and the fader included, so a continue's
// video covers the reload behind it.
#include <string>

namespace engine {
class GameObject;
}

namespace Korvel {

class Ads_Manager;

inline constexpr int kAdvertCanvasOrder = 1100;

Ads_Manager& AddAdverts(engine::GameObject& root, const std::string& gameId, bool testMode);

}  // namespace Korvel
