/*
 * Sends loading and saving through one open request for a single named saved game. The action
 * travels into the completion callback, which then either reads the opened game or commits an
 * update to it.
 */
#include "persistence/GPGSDataSaver.h"

#include "engine/services/PlatformServices.h"
#include "engine/time/DateTime.h"

namespace Korvel::GPGS {

void GPGSDataSaver::LoadData() { OpenSavedGame(OpenFileActionType::Load); }
void GPGSDataSaver::SaveData() { OpenSavedGame(OpenFileActionType::Save); }

void GPGSDataSaver::OpenSavedGame(OpenFileActionType action) {
  engine::GameServices& services = engine::PlatformServices::Get().gameServices();
  // The callback may run after this function has returned, so it holds the action by value. It
  // holds the services by reference, and they must outlive the request.
  services.OpenSavedGame(kSavedGameName, engine::SavedGameSource::ReadCacheOrNetwork,
                         engine::SavedGameConflict::UseLongestPlaytime,
                         [action, &services](engine::SavedGameStatus status, const engine::SavedGameMetadata& game) {
                           // Without an opened game there is nothing to read or commit, so both
                           // actions end here.
                           if (status != engine::SavedGameStatus::Success) return;
                           if (action == OpenFileActionType::Load) {
                             services.ReadSavedGame(game, [](engine::SavedGameStatus, const std::vector<uint8_t>&) {});
                             return;
                           }
                           engine::SavedGameUpdate update;
                           update.playedSeconds = 0;
                           update.description = "Saved game at " + engine::DateTime::Now().ToIsoText();
                           services.CommitUpdate(game, update, std::nullopt,
                                                 [](engine::SavedGameStatus, const engine::SavedGameMetadata&) {});
                         });
}

}  // namespace Korvel::GPGS
