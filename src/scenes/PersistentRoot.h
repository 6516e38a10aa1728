#pragma once
// The persistent root (the objects that outlive scenes) as the launcher creates it from its
// template, the records it loads, and a direct start of one mission (the `--mission N` command
// line, the autopilot and the tests use it).
#include <memory>
#include <string>

#include "engine/core/Template.h"
#include "persistence/RecordCatalogs.h"

namespace engine {
class Engine;
class GameObject;
class SoundBank;
}  // namespace engine

namespace Korvel {

struct Content;

// The root's template: the global catalogs, the level, achievement (connected to the events it
// tracks), expedition and shop-data managers, the shop manager, the data manager (which also saves when a mission ends)
// and the settings manager, the scene loader with its loading screen and the screen fader, the scene information, and
// the music and sound managers when a sound bank is given (headless runs go without: every sound request is then only
// counted). `sounds` must outlive the root.
engine::Template PersistentRootTemplate(std::shared_ptr<const Content> content, const engine::SoundBank* sounds);
// The mission's progress keeper, on an object of its own that survives scene changes.
engine::Template LevelProgressTemplate();
// The expedition's progress keeper (a run carried across a continue), likewise.
engine::Template ExpeditionProgressTemplate();

// Creates the root from its template and the progress keeper, as the launcher does, for a start
// that skips the launcher. The first call in an engine creates them; later calls return the same.
engine::GameObject& CreatePersistentRoot(engine::Engine& engine, std::shared_ptr<const Content> content,
                                         const engine::SoundBank* sounds = nullptr);

// What the record upkeep reads, from the live managers of the root.
RecordCatalogs CatalogsOfManagers();

// The player's records from the data folder, brought up to date and saved as the game goes on
// (what the launcher does, for a start that skips it), and the achievements tracked against them.
void LoadPlayerRecords();
// Fresh records brought up to date with the catalogs, for runs that must not touch the player's
// files (headless autopilot runs, tests): nothing is read, and nothing is saved.
void PreparePlayerRecord(const Content& content);

// Sets the mission with this levelID as the one to play, in mission mode from its beginning, and
// asks for the game scene. False, with `error` set, for an id outside the catalog.
bool StartMission(engine::Engine& engine, const Content& content, int levelID, std::string& error);
// Sets expedition `id` (from 0) as the one to fly under the player's current contract on it, in
// expedition mode from a fresh run, and asks for the game scene. False, with `error` set, for an
// id outside the catalog.
bool StartExpedition(engine::Engine& engine, const Content& content, int id, std::string& error);

}  // namespace Korvel
