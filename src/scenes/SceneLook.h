#pragma once
// The looks of the game scene's objects: generated meshes and shared materials. Headless runs
// build the scene without them (nothing draws there), which keeps simulation runs lean.
#include <memory>

#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
}

namespace Korvel::SceneLook {

engine::MaterialPtr Hull();
engine::MaterialPtr Glow(const engine::Vec4& color);
// Adds a mesh filter and renderer to the object.
void Show(engine::GameObject& object, engine::MeshPtr mesh, engine::MaterialPtr material);

}  // namespace Korvel::SceneLook
