#pragma once
// Whether every mission of the catalog can be unlocked by playing the ones that open before it:
// a star condition asks for a total that only the missions already reachable can bring (three
// stars each at best). Expedition conditions count as met (expeditions open by their own
// catalog). The balance report prints these figures and fails on a gate no play can pass.
#include <memory>
#include <string>
#include <vector>

#include "core/LevelData.h"

namespace Korvel {

struct StarGate {
  int levelID = 0;         // the gated mission
  bool reachable = false;  // some condition of it can be met
  // Its lowest star condition among those whose mission is reachable (-1: it asks no stars), and
  // what the missions reachable before it yield at three stars each and at two stars each.
  int starsNeeded = -1;
  int bestStars = 0;
  int twoStarPlayer = 0;
  std::string problem;  // why it cannot be reached, in words; empty when it can
};

// One entry per mission of the catalog other than the first (which is always open), in order.
std::vector<StarGate> CheckStarGates(const std::vector<std::shared_ptr<LevelData>>& levels);

}  // namespace Korvel
