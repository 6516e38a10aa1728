/*
 * Claims the single instance on Awake, then marks a parentless object to survive scene loads; a
 * class reset empties the static reference.
 */
#include "expedition/ExpeditionProgress.h"

#include "core/Singleton.h"
#include "engine/core/Engine.h"

namespace Korvel {

engine::Ref<ExpeditionProgress> ExpeditionProgress::instance_;
const bool ExpeditionProgress::reset_ = engine::Engine::RegisterClassReset([] { instance_.Reset(); });

void ExpeditionProgress::Awake() {
  if (!ClaimSingleInstance(instance_, *this)) return;
  if (!gameObject().transform().parent()) engine::DontDestroyOnLoad(gameObject());
}

}  // namespace Korvel
