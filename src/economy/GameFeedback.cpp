#include "economy/GameFeedback.h"

#include "engine/core/Engine.h"

namespace Korvel {

std::vector<GameFeedback::Feedback> GameFeedback::feedbacks_;
const bool GameFeedback::reset_ = engine::Engine::RegisterClassReset([] { feedbacks_.clear(); });

}  // namespace Korvel
