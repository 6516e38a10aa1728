#pragma once
// The usage statistics on the persistent root: the manager, the mission's and the expedition's
// class-wide events handed to it, and the data-privacy window on a canvas of its own (over the
// game and the menu, under the adverts and the fader).
namespace engine {
class GameObject;
}

namespace Korvel {

class AnalyticsManager;

inline constexpr int kPrivacyCanvasOrder = 950;

AnalyticsManager& AddUsageStatistics(engine::GameObject& root);

}  // namespace Korvel
