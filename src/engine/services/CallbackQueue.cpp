/*
 * Holds callbacks until Deliver runs them, skipping those whose owner is gone.
 */
#include "engine/services/CallbackQueue.h"

namespace engine {

void CallbackQueue::Post(std::function<void()> callback, const Object* owner) {
  if (callback) pending_.push_back({owner ? owner->Id() : ObjectId{}, std::move(callback)});
}

void CallbackQueue::Deliver() {
  std::vector<Entry> now;
  // A callback may Post, which would otherwise grow the vector being iterated.
  now.swap(pending_);
  for (Entry& e : now)
    if (e.owner.IsNone() || ObjectTable::Resolve(e.owner)) e.callback();
}

}  // namespace engine
