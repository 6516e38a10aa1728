#pragma once
// Event<Args...>: an ordered list of subscribers, invoked in subscription order.
//
// - A raise calls the list as it stood when the raise began: subscribers added during the
//   raise wait for the next one, and ones removed during it are still called this once (the
//   same rule as an immutable delegate list).
// - A subscription tied to an object (a component, usually `this`) is skipped and dropped once
//   that object is destroyed, so a subscriber can never be called after its death.
// Class-wide events (On...) and instance events (...Event) use this same type.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Returned by Subscribe; zero means none.
struct Connection {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  Connection Subscribe(Fn fn) { return Add(ObjectId{}, std::move(fn)); }
  Connection Subscribe(const Object& owner, Fn fn) { return Add(owner.Id(), std::move(fn)); }
  Connection Subscribe(const Object* owner, Fn fn) { return Add(owner ? owner->Id() : ObjectId{}, std::move(fn)); }

  void Unsubscribe(Connection c) {
    if (!c || !subs_) return;
    auto next = std::make_shared<List>();
    for (auto& s : *subs_)
      if (s.id != c.id) next->push_back(s);
    subs_ = std::move(next);
  }
  // Drops every subscription tied to the owner.
  void UnsubscribeAll(const Object& owner) {
    if (!subs_) return;
    auto next = std::make_shared<List>();
    for (auto& s : *subs_)
      if (s.owner != owner.Id()) next->push_back(s);
    subs_ = std::move(next);
  }
  void Clear() { subs_.reset(); }

  // Live subscribers (tied ones whose owner is gone are not counted).
  size_t Count() const {
    size_t n = 0;
    if (subs_)
      for (auto& s : *subs_) n += Alive(s);
    return n;
  }

  void Invoke(Args... args) const {
    std::shared_ptr<const List> list = subs_;  // the list as it stands now
    if (!list) return;
    bool dead = false;
    for (auto& s : *list) {
      if (!Alive(s)) {
        dead = true;
        continue;
      }
      s.fn(args...);
    }
    if (dead) const_cast<Event*>(this)->Prune();
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Sub {
    uint32_t id;
    ObjectId owner;  // none: not tied
    Fn fn;
  };
  using List = std::vector<Sub>;

  static bool Alive(const Sub& s) { return s.owner.IsNone() || ObjectTable::Resolve(s.owner) != nullptr; }

  Connection Add(ObjectId owner, Fn fn) {
    static uint32_t nextId = 1;
    auto next = subs_ ? std::make_shared<List>(*subs_) : std::make_shared<List>();
    uint32_t id = nextId++;
    next->push_back({id, owner, std::move(fn)});
    subs_ = std::move(next);
    return {id};
  }
  void Prune() {
    if (!subs_) return;
    auto next = std::make_shared<List>();
    for (auto& s : *subs_)
      if (Alive(s)) next->push_back(s);
    subs_ = std::move(next);
  }

  std::shared_ptr<List> subs_;
};

}  // namespace engine
