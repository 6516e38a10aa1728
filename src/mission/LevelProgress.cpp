/*
 * Holds two records: checkpoints replace the current one, and saving makes it the one to resume
 * from.
 */
#include "mission/LevelProgress.h"

#include "core/Singleton.h"
#include "engine/core/Engine.h"

namespace Korvel {

engine::Ref<LevelProgress> LevelProgress::instance_;
const bool LevelProgress::reset_ = engine::Engine::RegisterClassReset([] { instance_.Reset(); });

void LevelProgress::Awake() {
  // A duplicate stops here, before it can touch the surviving object.
  if (!ClaimSingleInstance(instance_, *this)) return;
  if (!gameObject().transform().parent()) engine::DontDestroyOnLoad(gameObject());
  ResetProgress();
}

void LevelProgress::ResetProgress() {
  currentProgress_ = std::make_shared<ProgressData>(0, 0);
  savedProgress_ = currentProgress_;
}

void LevelProgress::AddProgress(const ProgressData& progress) {
  // Needs a new record, since writing into a shared one would change the saved progress too.
  currentProgress_ = std::make_shared<ProgressData>(progress);
}

void LevelProgress::SaveCurrentProgress() { savedProgress_ = currentProgress_; }

}  // namespace Korvel
