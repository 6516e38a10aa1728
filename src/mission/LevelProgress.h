#pragma once
// Keeps, across reloads of the game scene, the checkpoint and score a mission resumes from.
// Lives on its own object that survives scene changes.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "mission/ProgressData.h"

namespace Korvel {

class LevelProgress : public engine::Component {
 public:
  LevelProgress() { wantsFrameCalls_ = false; }
  static LevelProgress* instance() { return instance_.Get(); }

  // Both records become one fresh (0, 0).
  void ResetProgress();
  // The progress at the checkpoint just reached.
  void AddProgress(const ProgressData& progress);
  // The next scene resumes from the last checkpoint reached.
  void SaveCurrentProgress();

  const ProgressData& SavedProgress() const { return *savedProgress_; }
  const ProgressData& CurrentProgress() const { return *currentProgress_; }

  void Awake() override;

 private:
  static engine::Ref<LevelProgress> instance_;
  static const bool reset_;
  // Shared records: after a reset both name the same one, as the game expects.
  std::shared_ptr<ProgressData> currentProgress_ = std::make_shared<ProgressData>();
  std::shared_ptr<ProgressData> savedProgress_ = currentProgress_;
};

}  // namespace Korvel
