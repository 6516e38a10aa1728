/*
 * Adds an enabled light to RenderWorld; disabling skips removal if Find returns null.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderWorld.h"

namespace engine {

void Light::OnEnable() { RenderWorld::Get().AddLight(*this); }
void Light::OnDisable() {
  if (RenderWorld* world = RenderWorld::Find()) world->RemoveLight(*this);
}

}  // namespace engine
