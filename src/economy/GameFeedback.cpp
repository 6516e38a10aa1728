/*
 * Appends notices at the back of one shared queue and releases them from the front; listeners are
 * called once the new notice is already queued.
 */
#include "economy/GameFeedback.h"

#include "engine/core/Engine.h"

namespace Korvel {

std::vector<Feedback> GameFeedback::feedbacks_;
const bool GameFeedback::reset_ = engine::Engine::RegisterClassReset([] {
  feedbacks_.clear();
  OnAddFeedback.Clear();
});

void GameFeedback::AddNewFeedback(Feedback feedback) {
  feedbacks_.push_back(std::move(feedback));
  OnAddFeedback.Invoke();
}

void GameFeedback::ReleaseFeedback() {
  if (!feedbacks_.empty()) feedbacks_.erase(feedbacks_.begin());
}

}  // namespace Korvel
