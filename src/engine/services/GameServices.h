#pragma once
// GameServices: a game-services platform — the player signs in (silently, with no interface,
// or interactively), and saved games are opened by name, read and updated. Every answer comes
// later through the CallbackQueue. Nothing happens, and nothing is stored, until the game
// calls it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

enum class SavedGameStatus { Success, NotAuthenticated, BadName, InternalError };
enum class SavedGameSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class SavedGameConflict { UseLongestPlaytime, UseMostRecentlySaved, UseOriginal };
enum class PopupPosition { Top, Bottom, Center };

struct SavedGameMetadata {
  std::string name;
  std::string description;
  double playedSeconds = 0;
  std::string lastModified;  // local ISO time, empty for a game never written
  bool isOpen = false;
};

struct SavedGameUpdate {
  std::optional<std::string> description;
  std::optional<double> playedSeconds;
};

class GameServices {
 public:
  virtual ~GameServices() = default;

  using SignInCallback = std::function<void(bool success, const std::string& message)>;
  using OpenCallback = std::function<void(SavedGameStatus, const SavedGameMetadata&)>;
  using ReadCallback = std::function<void(SavedGameStatus, const std::vector<uint8_t>& data)>;
  using WriteCallback = std::function<void(SavedGameStatus, const SavedGameMetadata&)>;

  virtual void Activate(bool enableSavedGames, bool debugLog) = 0;
  virtual bool isActivated() const = 0;
  virtual void Authenticate(bool silent, SignInCallback callback, const Object* owner = nullptr) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual void SignOut() = 0;
  virtual void SetPopupPosition(PopupPosition position) = 0;

  virtual void OpenSavedGame(const std::string& name, SavedGameSource source, SavedGameConflict conflict,
                             OpenCallback callback, const Object* owner = nullptr) = 0;
  virtual void ReadSavedGame(const SavedGameMetadata& game, ReadCallback callback, const Object* owner = nullptr) = 0;
  // `data` empty: only the metadata changes.
  virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update,
                            std::optional<std::vector<uint8_t>> data, WriteCallback callback,
                            const Object* owner = nullptr) = 0;
};

}  // namespace engine
