#pragma once
// The expeditions on the mission map: one marker per expedition of the catalog, beside the
// mission whose victory opens it (or above the expedition it follows), the links of its unlock
// conditions, and the expedition panel at the bottom of the map with the contract or the wait.
#include <functional>
#include <vector>

namespace engine {
class GameObject;
}

namespace Korvel {

struct Content;
class UI_LevelLink;
class UI_MapMenu;

// `missions`: the missions' markers on `chart`, by mission index; `makeLink` makes a link on the
// chart in the map's look. Fills the map's expeditionSelections and expeditionLinks.
void BuildExpeditionPlaces(engine::GameObject& chart, UI_MapMenu& map, const Content& content,
                           const std::vector<engine::GameObject*>& missions,
                           const std::function<UI_LevelLink&(engine::GameObject&)>& makeLink);

// The panel over the bottom of the map; sets the map's expeditionMenu.
void BuildExpeditionPanel(engine::GameObject& mapPanel, UI_MapMenu& map);

}  // namespace Korvel
