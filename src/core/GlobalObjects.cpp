/*
 * Makes the single-instance claim first, so only the winning copy's object is marked to outlive
 * its scene.
 */
#include "core/GlobalObjects.h"

#include "core/Singleton.h"

namespace Korvel {

engine::Ref<GlobalObjects> GlobalObjects::instance_;
const bool GlobalObjects::reset_ = engine::Engine::RegisterClassReset([] { instance_.Reset(); });

void GlobalObjects::Awake() {
  if (!ClaimSingleInstance(instance_, *this)) return;
  engine::DontDestroyOnLoad(gameObject());
}

}  // namespace Korvel
