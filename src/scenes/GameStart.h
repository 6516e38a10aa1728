#pragma once
// The game as a window backend (desktop or browser) starts it: the content, the player's record
// from the data folder, the synthesised sounds, the persistent root and the menu.
#include <memory>

namespace engine {
class Engine;
class SoundBank;
}  // namespace engine

namespace Korvel {

struct Content;

// Everything but the first scene: the player's record from the data folder (saved there as the
// game goes), the sounds of the content folder, the persistent root, the game and menu scenes.
// `sounds` must outlive the engine: the sound managers play its clips. The sounds are only read
// here, not made: the caller has them made (in the background or between frames), what
// `firstScene` plays first.
void PrepareGame(engine::Engine& engine, engine::SoundBank& sounds, std::shared_ptr<const Content> content,
                 const char* firstScene);

// Loads the content, prepares the game and opens the menu. False when the content has problems
// (each is in the log); nothing is started then.
bool StartGame(engine::Engine& engine, engine::SoundBank& sounds);

}  // namespace Korvel
