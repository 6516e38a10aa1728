#pragma once
// What the game scene plays.
namespace Korvel {

enum class GameMode { Mission = 0, Expedition = 1 };

}  // namespace Korvel
