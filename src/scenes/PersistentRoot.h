#pragma once
// The persistent root as the launcher creates it, and a direct start of one mission (the
// `--mission N` command line, the autopilot and the tests use it).
#include <memory>
#include <string>

namespace engine {
class Engine;
class GameObject;
class SoundBank;
}  // namespace engine

namespace Korvel {

struct Content;

// The object that outlives scenes: the global catalogs, the level manager, the scene loader with
// its loading screen and the screen fader, the scene information, the player record's saver
// (writing to `recordPath`; empty: never), and the music and sound managers when a sound bank is
// given (headless runs go without: every sound request is then only counted). Beside it, the
// mission's progress keeper on its own surviving object. The first call in an engine creates
// it; later calls return the same object.
engine::GameObject& CreatePersistentRoot(engine::Engine& engine, std::shared_ptr<const Content> content,
                                         const engine::SoundBank* sounds = nullptr,
                                         const std::string& recordPath = {});

// A fresh player record holds no mission entries yet; this gives it one per mission of the
// catalog (the first unlocked) and runs the unlock pass. Entries already there are kept.
void PreparePlayerRecord(const Content& content);

// Sets the mission with this levelID as the one to play, in mission mode from its beginning, and
// asks for the game scene. False, with `error` set, for an id outside the catalog.
bool StartMission(engine::Engine& engine, const Content& content, int levelID, std::string& error);

}  // namespace Korvel
