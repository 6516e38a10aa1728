/*
 * Turns a camera's place and rotation into the view and projection matrices that viewProjection()
 * multiplies together.
 */
#include "engine/render/RenderView.h"

namespace engine {

RenderView RenderView::Look(const Vec3& position, const Quat& rotation, bool orthographic, float size, float aspect,
                            float nearPlane, float farPlane) {
  RenderView v;
  v.position = position;
  v.forward = rotation * math::kForward;
  const Mat4 cameraToWorld = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
  // The inverse alone leaves a point 5 units ahead at z 5; the mirror makes it -5, the side a
  // right-handed projection looks towards.
  v.view = glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
  v.projection = orthographic ? glm::ortho(-size * aspect, size * aspect, -size, size, nearPlane, farPlane)
                              : glm::perspective(size * math::kDeg2Rad, aspect, nearPlane, farPlane);
  return v;
}

}  // namespace engine
