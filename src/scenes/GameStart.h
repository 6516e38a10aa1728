#pragma once
// The game as a player starts it (desktop, browser, headless): the content, the synthesised
// sounds, the three scenes, and the launcher scene first.
#include <memory>

namespace engine {
class Engine;
class SoundBank;
}  // namespace engine

namespace Korvel {

struct Content;

struct GameStartSettings {
  bool gated = false;  // the access gate holds the launch
  // Without a sound bank (headless) the game plays silent: every sound request is only counted.
  // The sounds are only read here, not made: the caller has them made (in the background or
  // between frames), what the first scenes play first.
  engine::SoundBank* sounds = nullptr;
  bool visuals = true;
};

// Loads the content and the sounds, registers the scenes and opens the launcher. False when the
// content has problems (each is in the log); nothing is started then. `sounds` must outlive the
// engine: the sound managers play its clips. The loaded content goes to `loaded` when given.
bool StartGame(engine::Engine& engine, const GameStartSettings& settings,
               std::shared_ptr<const Content>* loaded = nullptr);

// For a start that skips the launcher (`--mission N` in a window): the sounds (read, with what
// `firstScene` plays first made first), the persistent root, the player's records from the data
// folder (saved there as the game goes) and the scenes.
void PrepareGame(engine::Engine& engine, engine::SoundBank& sounds, std::shared_ptr<const Content> content,
                 const char* firstScene);

}  // namespace Korvel
