/*
 * Lists what to draw as plain pointers it does not own, so an entry must be removed before its
 * object dies. Mesh renderers remember their slot in worldIndex_; lights are searched for.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

RenderWorld& RenderWorld::Get() {
  Engine& e = Engine::Current();
  if (RenderWorld* w = e.GetSystem<RenderWorld>()) return *w;
  return e.AddSystem(std::make_unique<RenderWorld>());
}

RenderWorld* RenderWorld::Find() { return Engine::HasCurrent() ? Engine::Current().GetSystem<RenderWorld>() : nullptr; }

void RenderWorld::Add(MeshRenderer& r) {
  if (r.worldIndex_ >= 0) return;
  r.worldIndex_ = int(renderers_.size());
  renderers_.push_back(&r);
}

// Swap-remove: the order of renderers means nothing (the renderer sorts into batches).
void RenderWorld::Remove(MeshRenderer& r) {
  if (r.worldIndex_ < 0) return;
  MeshRenderer* last = renderers_.back();
  renderers_[size_t(r.worldIndex_)] = last;
  // With slots A, B, C, removing A puts C in slot 0.
  last->worldIndex_ = r.worldIndex_;
  renderers_.pop_back();
  // Comes last: if r was the final entry, the lines above rewrote its own index.
  r.worldIndex_ = -1;
}

void RenderWorld::AddLight(Light& light) {
  if (std::find(lights_.begin(), lights_.end(), &light) == lights_.end()) lights_.push_back(&light);
}

void RenderWorld::RemoveLight(Light& light) { std::erase(lights_, &light); }

}  // namespace engine
