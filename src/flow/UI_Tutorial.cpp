#include "flow/UI_Tutorial.h"

#include "core/Singleton.h"

namespace Korvel {

engine::Ref<UI_Tutorial> UI_Tutorial::instance_;
const bool UI_Tutorial::reset_ = engine::Engine::RegisterClassReset([] { instance_.Reset(); });

void UI_Tutorial::Awake() { ClaimSingleInstance(instance_, *this); }

}  // namespace Korvel
