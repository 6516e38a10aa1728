#pragma once
// The single-instance rule for manager components: the first live copy becomes the instance; a
// later copy destroys its whole scene object while the first is alive. An instance whose object
// has been destroyed (with its scene, say) counts as none, which the generational Ref gives us.
// The instance is never cleared by hand; each new engine starts with none.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Korvel {

// The rule itself, for managers that keep their own class-wide instance. Returns true when
// `candidate` is (now) the instance; false when it lost and its object is being destroyed.
template <class T>
bool ClaimSingleInstance(engine::Ref<T>& instance, T& candidate) {
  T* live = instance.Get();
  if (live == &candidate) return true;
  if (live) {
    engine::Destroy(&candidate.gameObject());
    return false;
  }
  instance = engine::Ref<T>(&candidate);
  return true;
}

template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() { return instance_.Get(); }

 protected:
  // The creation step. A deriving class that overrides it calls this first and stops when
  // IsInstance() is false.
  void Awake() override {
    static const bool registered = engine::Engine::RegisterClassReset([] { instance_.Reset(); });
    (void)registered;
    ClaimSingleInstance(instance_, static_cast<T&>(*this));
  }
  bool IsInstance() const { return instance_.Get() == static_cast<const T*>(this); }

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace Korvel
