#pragma once
// RenderView: where the renderer looks from. World space is left-handed (x right, y up, z
// forward), GL's clip space right-handed, so the view matrix mirrors z.
#include "engine/math/Math.h"

namespace engine {

struct RenderView {
  Mat4 view{1};
  Mat4 projection{1};
  Vec3 position{0};
  Vec3 forward{0, 0, 1};
  // Height of the picture in pixels (0: not known; meshes then always draw in full detail).
  float pixelHeight = 0;

  Mat4 viewProjection() const { return projection * view; }

  // A camera at `position` turned by `rotation` (it looks along its forward, +z).
  // Orthographic: `size` is half the view's height in world units; perspective: the vertical
  // field of view in degrees.
  static RenderView Look(const Vec3& position, const Quat& rotation, bool orthographic, float size, float aspect,
                         float nearPlane = 0.3f, float farPlane = 1000.0f);
};

}  // namespace engine
