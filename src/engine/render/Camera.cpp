/*
 * Builds the view and projection matrices from the camera's transform and settings, and converts
 * points between world, viewport and screen space. Screen conversions go through viewport space,
 * and rays start from a viewport point placed on the near plane. The static lookups find enabled
 * cameras through the engine's tags and scenes.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"

namespace engine {

namespace {
const Screen& CurrentScreen() { return Engine::Current().screen(); }
}  // namespace

float Camera::aspect() const {
  // Zero or less means no aspect was set; a screen without height then counts as square.
  if (aspect_ > 0) return aspect_;
  const Screen& s = CurrentScreen();
  return s.height > 0 ? float(s.width) / float(s.height) : 1.0f;
}

int Camera::pixelWidth() const { return CurrentScreen().width; }
int Camera::pixelHeight() const { return CurrentScreen().height; }

Mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // The pose leaves out the transform's scale, so scaling the camera's object does not change the
  // view.
  Mat4 pose = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  // The inverse puts a point 5 units ahead at z = 5, and the flip makes that -5, as the projection
  // expects.
  return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(pose);
}

Mat4 Camera::projectionMatrix() const {
  float a = aspect();
  if (orthographic) {
    float h = orthographicSize;
    return glm::ortho(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(fieldOfView * math::kDeg2Rad, a, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  Vec4 clip = projectionMatrix() * viewMatrix() * Vec4(world, 1);
  // Measured along forward, not as straight-line distance; it is negative for points behind the
  // camera.
  float distance = glm::dot(world - transform().position(), transform().forward());
  // A point on the camera's own plane has no perspective image; keep it finite.
  float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  // Clip coordinates run from -1 to 1 after the divide, so 0.5 becomes viewport 0.75.
  return Vec3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, distance);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
  float x = viewport.x * 2 - 1, y = viewport.y * 2 - 1, distance = viewport.z;
  // In perspective the visible height grows with distance: at 60 degrees and distance 10, half of
  // it is about 5.77. Orthographic views keep the same height at any distance.
  float halfHeight = orthographic ? orthographicSize : distance * std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
  const Transform& t = transform();
  Quat r = t.rotation();
  return t.position() + r * math::kRight * (x * halfHeight * aspect()) + r * math::kUp * (y * halfHeight) +
         r * math::kForward * distance;
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
  // At least one pixel, so an empty screen does not cause a division by zero.
  float w = float(std::max(1, pixelWidth())), h = float(std::max(1, pixelHeight()));
  return Vec3(screen.x / w, screen.y / h, screen.z);
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
  return Vec3(viewport.x * float(pixelWidth()), viewport.y * float(pixelHeight()), viewport.z);
}

Camera::Ray Camera::ViewportPointToRay(const Vec3& viewport) const {
  Vec3 onNear = ViewportToWorldPoint(Vec3(viewport.x, viewport.y, nearClipPlane));
  Vec3 forward = transform().forward();
  if (orthographic) return {onNear, forward};
  // Perspective rays fan out from the camera's position, though each begins on the near plane.
  return {onNear, math::Normalized(onNear - transform().position())};
}

Camera::Ray Camera::ScreenPointToRay(const Vec3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Camera* Camera::main() {
  for (GameObject* o : Engine::Current().FindGameObjectsWithTag("MainCamera")) {
    if (!o->activeInHierarchy()) continue;
    for (Camera* c : o->GetComponents<Camera>())
      if (c->isActiveAndEnabled()) return c;
  }
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  Engine& e = Engine::Current();
  for (Scene* scene : {&e.activeScene(), &e.persistentScene()})
    for (Transform* root : scene->roots())
      for (Camera* c : root->gameObject().GetComponentsInChildren<Camera>())
        if (c->isActiveAndEnabled()) out.push_back(c);
  // The stable sort keeps cameras of equal depth in the order collected: active scene first, then
  // persistent.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

}  // namespace engine
