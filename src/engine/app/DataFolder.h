#pragma once
// The application's persistent data folder. Desktop: $XDG_DATA_HOME/korvel (or
// ~/.local/share/korvel); web: the IDBFS mount; tests: a temporary folder. --data-dir overrides.
#include <filesystem>

namespace engine::app {

// The folder in use; created on first use.
const std::filesystem::path& DataFolder();
// Chooses the folder (the --data-dir flag, a test's temporary folder). Creates it if missing.
void SetDataFolder(const std::filesystem::path& folder);
// The desktop default from the environment.
std::filesystem::path DefaultDataFolder();
// Called after a file in the data folder was written. On the web it schedules a sync of the
// browser's storage, so the file survives a reload of the page; elsewhere files are already on disk.
void NotifyDataWritten();

}  // namespace engine::app
