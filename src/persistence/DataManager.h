#pragma once
// Loads the player's records once per run and saves them, with the settings, from then on.
// Lives on the persistent root.
//
// Saves happen when the application is paused or resumed (a phone's player leaves or comes
// back), and also when a mission or expedition ends and when the application quits: a desktop
// or browser player usually just closes the window or the page, and would otherwise lose what
// the run booked. Before the records are loaded nothing is saved, so a pause during the splash
// never writes default records over the stored ones.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "persistence/RecordCatalogs.h"

namespace Korvel {

class DataManager : public engine::Component {
 public:
  DataManager() { wantsFrameCalls_ = false; }
  static DataManager* instance() { return instance_.Get(); }

  // The records have been loaded in this run.
  static bool gameLoaded;

  // Authored by the assembly: the catalogs the upkeep reads, gathered from the live managers.
  std::function<RecordCatalogs()> catalogs;

  // Loads and brings up to date the records, once per run; later calls do nothing.
  void LoadData();
  // Writes the player and shop records and the settings, once the records are loaded. False
  // when nothing was written or a write failed (each failure is logged).
  bool SaveData();

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  static engine::Ref<DataManager> instance_;
  static const bool reset_;
};

}  // namespace Korvel
