#pragma once
// LocalGameServices: a game-services platform on this device alone. An interactive sign-in
// always succeeds (as the local player) and is remembered; a silent one succeeds only once the
// player has signed in before. Saved games live in "savedgames/" in the data folder: NAME.bin
// (the data) and NAME.json (description, played time, last change). Names are 1 to 100 of
// A-Z a-z 0-9 _ - . and do not start with a dot. The folder appears with the first write.
#include <filesystem>

#include "engine/services/CallbackQueue.h"
#include "engine/services/GameServices.h"

namespace engine {

class LocalGameServices final : public GameServices {
 public:
  explicit LocalGameServices(CallbackQueue& callbacks);

  void Activate(bool enableSavedGames, bool debugLog) override;
  bool isActivated() const override { return activated_; }
  void Authenticate(bool silent, SignInCallback callback, const Object* owner = nullptr) override;
  bool IsAuthenticated() const override { return signedIn_; }
  void SignOut() override;
  void SetPopupPosition(PopupPosition position) override { popup_ = position; }
  PopupPosition popupPosition() const { return popup_; }

  void OpenSavedGame(const std::string& name, SavedGameSource source, SavedGameConflict conflict, OpenCallback callback,
                     const Object* owner = nullptr) override;
  void ReadSavedGame(const SavedGameMetadata& game, ReadCallback callback, const Object* owner = nullptr) override;
  void CommitUpdate(const SavedGameMetadata& game, const SavedGameUpdate& update,
                    std::optional<std::vector<uint8_t>> data, WriteCallback callback,
                    const Object* owner = nullptr) override;

  static bool IsValidName(const std::string& name);
  static std::filesystem::path Folder();

 private:
  SavedGameStatus Check(const std::string& name) const;
  SavedGameMetadata ReadMetadata(const std::string& name) const;

  CallbackQueue& callbacks_;
  bool activated_ = false;
  bool savedGames_ = false;
  bool debugLog_ = false;
  bool signedIn_ = false;
  PopupPosition popup_ = PopupPosition::Top;
};

}  // namespace engine
