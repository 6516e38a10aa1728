#pragma once
// CallbackQueue: how platform services answer. A service never calls the game back from inside
// the call that asked (the game may not be ready: it sets the time scale to 0 right after
// showing an advert, and the finish must not come first); it posts the answer here, and
// PlatformServices delivers the queue once a frame, on the main thread, after Update.
// An answer tied to an object (a component, usually the asker) is dropped if that object was
// destroyed in the meantime.
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class CallbackQueue {
 public:
  void Post(std::function<void()> callback, const Object* owner = nullptr);
  // Runs what was posted before this call, in posting order; answers posted while it runs wait
  // for the next delivery.
  void Deliver();
  size_t size() const { return pending_.size(); }

 private:
  struct Entry {
    ObjectId owner;
    std::function<void()> callback;
  };
  std::vector<Entry> pending_;
};

}  // namespace engine
