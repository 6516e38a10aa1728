#pragma once
// RenderWorld: what the current engine has to draw. Mesh renderers and lights list themselves
// here while active and enabled; the GL renderer reads the lists each frame. Created on first
// use, so headless scenes carry it too (and tests can read it).
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Math.h"

namespace engine {

class Light;
class MeshRenderer;

class RenderWorld final : public EngineSystem {
 public:
  RenderWorld() : EngineSystem(SystemTurn::RenderWorld) {}
  static RenderWorld& Get();
  static RenderWorld* Find();

  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  void AddLight(Light& light);
  void RemoveLight(Light& light);

  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  // The first enabled light, or null (the renderer then lights from above).
  const Light* mainLight() const { return lights_.empty() ? nullptr : lights_.front(); }

  Vec3 ambient{0.22f, 0.24f, 0.32f};
  Vec4 clearColor{0.01f, 0.01f, 0.03f, 1};
  // The star and nebula backdrop behind everything.
  bool backdrop = true;

 private:
  std::vector<MeshRenderer*> renderers_;
  std::vector<Light*> lights_;
};

}  // namespace engine
