/*
 * Keeps the sign-in and the saved games as files in one folder and answers requests through the
 * callback queue. A marker file remembers that a player has signed in, and a saved game is a .bin
 * of data beside a .json of metadata. Reads and updates need metadata with isOpen set, as a
 * successful OpenSavedGame hands out, and then pass Check, which wants a signed-in player and a
 * usable name. The file work is done inside the call; only the answer waits, tied to its owner.
 */
#include "engine/services/LocalGameServices.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/app/DataFolder.h"
#include "engine/io/SafeFile.h"
#include "engine/log/Log.h"
#include "engine/time/DateTime.h"

namespace engine {
namespace {

std::filesystem::path SignedInMarker() { return LocalGameServices::Folder() / "signed-in"; }

bool WriteText(const std::filesystem::path& path, const std::string& text, std::string& error) {
  return io::SafeFile::Write(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

}  // namespace

LocalGameServices::LocalGameServices(CallbackQueue& callbacks) : callbacks_(callbacks) {}

std::filesystem::path LocalGameServices::Folder() { return app::DataFolder() / "savedgames"; }

// The name becomes part of a file name, so the permitted characters leave out path separators.
// "slot-1.a" passes, while "a/b" and ".x" fail.
bool LocalGameServices::IsValidName(const std::string& name) {
  if (name.empty() || name.size() > 100 || name[0] == '.') return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
  return true;
}

void LocalGameServices::Activate(bool enableSavedGames, bool debugLog) {
  activated_ = true;
  savedGames_ = enableSavedGames;
  debugLog_ = debugLog;
  if (debugLog_) log::Info("game services: local platform active, saved games ", savedGames_ ? "on" : "off");
}

void LocalGameServices::Authenticate(bool silent, SignInCallback callback, const Object* owner) {
  std::error_code ec;
  bool ok = true;
  std::string message = "signed in as the local player";
  // With the error_code overload a failed check does not throw; it reads as a missing marker and
  // so as not signed in.
  if (silent && !std::filesystem::exists(SignedInMarker(), ec)) {
    ok = false;
    message = "no player has signed in on this device yet";
  } else if (!silent) {
    std::filesystem::create_directories(Folder(), ec);
    std::string error;
    // A marker that cannot be written does not fail the sign-in; it only means that a later silent
    // attempt may be refused.
    if (!WriteText(SignedInMarker(), "local player\n", error))
      log::Warning("game services: the sign-in is not remembered: ", error);
  }
  // The state changes now, before the callback is delivered, and a refused silent attempt also
  // ends an earlier sign-in.
  signedIn_ = ok;
  callbacks_.Post(
      [callback, ok, message] {
        if (callback) callback(ok, message);
      },
      owner);
}

void LocalGameServices::SignOut() {
  signedIn_ = false;
  std::error_code ec;
  // Without the marker a silent sign-in is refused until an interactive one writes it again.
  std::filesystem::remove(SignedInMarker(), ec);
}

SavedGameStatus LocalGameServices::Check(const std::string& name) const {
  // Sign-in is tested first, so a bad name while signed out gives NotAuthenticated and logs
  // nothing.
  if (!signedIn_) return SavedGameStatus::NotAuthenticated;
  if (!IsValidName(name)) {
    log::Error("game services: \"", name, "\" is not a usable saved-game name");
    return SavedGameStatus::BadName;
  }
  return SavedGameStatus::Success;
}

SavedGameMetadata LocalGameServices::ReadMetadata(const std::string& name) const {
  SavedGameMetadata meta;
  meta.name = name;
  const auto path = Folder() / (name + ".json");
  std::error_code ec;
  // A name that was never written gives blank metadata, so opening it succeeds as a new game.
  if (!std::filesystem::exists(path, ec)) return meta;
  std::vector<uint8_t> bytes;
  std::string error;
  try {
    // A failed read is thrown to reach the same handler as bad JSON; either way the game can still
    // be opened.
    if (!io::SafeFile::Read(path, bytes, error)) throw std::runtime_error(error);
    const auto j = nlohmann::json::parse(bytes.begin(), bytes.end());
    meta.description = j.at("description").get<std::string>();
    meta.playedSeconds = j.at("playedSeconds").get<double>();
    meta.lastModified = j.at("lastModified").get<std::string>();
  } catch (const std::exception& e) {
    log::Warning("game services: the description of \"", name, "\" cannot be read (", e.what(), "); it starts blank");
  }
  return meta;
}

// The source and conflict arguments are unused: there is one local copy, so nothing to choose
// between.
void LocalGameServices::OpenSavedGame(const std::string& name, SavedGameSource, SavedGameConflict,
                                      OpenCallback callback, const Object* owner) {
  SavedGameStatus status = Check(name);
  SavedGameMetadata meta;
  if (status == SavedGameStatus::Success) {
    meta = ReadMetadata(name);
    meta.isOpen = true;
  }
  callbacks_.Post(
      [callback, status, meta] {
        if (callback) callback(status, meta);
      },
      owner);
}

void LocalGameServices::ReadSavedGame(const SavedGameMetadata& game, ReadCallback callback, const Object* owner) {
  SavedGameStatus status = game.isOpen ? Check(game.name) : SavedGameStatus::InternalError;
  std::vector<uint8_t> data;
  if (!game.isOpen) log::Error("game services: read of \"", game.name, "\", which was not opened");
  const auto path = Folder() / (game.name + ".bin");
  std::error_code ec;
  // An opened game with no .bin yet is a Success with empty data, not an error.
  if (status == SavedGameStatus::Success && std::filesystem::exists(path, ec)) {
    std::string error;
    if (!io::SafeFile::Read(path, data, error)) {
      log::Error("game services: cannot read the saved game \"", game.name, "\": ", error);
      status = SavedGameStatus::InternalError;
    }
  }
  callbacks_.Post(
      [callback, status, data = std::move(data)] {
        if (callback) callback(status, data);
      },
      owner);
}

void LocalGameServices::CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update,
                                     std::optional<std::vector<uint8_t>> data, WriteCallback callback,
                                     const Object* owner) {
  SavedGameStatus status = game.isOpen ? Check(game.name) : SavedGameStatus::InternalError;
  if (!game.isOpen) log::Error("game services: update of \"", game.name, "\", which was not opened");
  // Fields the update leaves unset keep the values in the caller's metadata; the .json is not read
  // again.
  SavedGameMetadata meta = game;
  if (status == SavedGameStatus::Success) {
    std::error_code ec;
    std::filesystem::create_directories(Folder(), ec);
    std::string error;
    if (update.description) meta.description = *update.description;
    if (update.playedSeconds) meta.playedSeconds = *update.playedSeconds;
    meta.lastModified = DateTime::Now().ToIsoText();
    // Unset data skips the .bin, while a set but empty vector writes an empty one. The replace
    // handler in the dump turns invalid UTF-8 into replacement characters instead of throwing.
    const nlohmann::json j = {
        {"description", meta.description}, {"playedSeconds", meta.playedSeconds}, {"lastModified", meta.lastModified}};
    // Data first: a failure leaves both files as they were.
    const bool ok = (!data || io::SafeFile::Write(Folder() / (game.name + ".bin"), *data, error)) &&
                    WriteText(Folder() / (game.name + ".json"),
                              j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace), error);
    if (!ok) {
      log::Error("game services: cannot save \"", game.name, "\": ", error);
      status = SavedGameStatus::InternalError;
      // The caller gets back the metadata it passed in, not changes that were reported as unsaved.
      meta = game;
    }
  }
  callbacks_.Post(
      [callback, status, meta] {
        if (callback) callback(status, meta);
      },
      owner);
}

}  // namespace engine
