#pragma once
// The game as a window backend (desktop or browser) starts it: the content, the player's record
// from the data folder, the synthesised sounds, the persistent root and the menu.
namespace engine {
class Engine;
class SoundBank;
}  // namespace engine

namespace Korvel {

// False when the content has problems (each is in the log); nothing is started then. `sounds`
// must outlive the engine: the sound managers play its clips.
bool StartGame(engine::Engine& engine, engine::SoundBank& sounds);

}  // namespace Korvel
