#pragma once
// Cut scenes after a mission, as the mission controller asks for them. The cut scenes themselves
// come with the cinematics; until then no id is known and none plays.
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Korvel {

class CinematicController : public engine::Component {
 public:
  CinematicController() { wantsFrameCalls_ = false; }

  std::set<int> knownIds;  // authored with the cut scenes
  engine::Event<> OnCinematicCompleted;

  bool HasCinematicID(int id) const { return knownIds.count(id) != 0; }
  void LoadCinematic(int id) { loaded_ = id; }
  void PlayCinematic() { OnCinematicCompleted.Invoke(); }
  int Loaded() const { return loaded_; }

 private:
  int loaded_ = -1;
};

}  // namespace Korvel
