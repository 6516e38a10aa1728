#pragma once
// Camera: looks along its transform's forward (+z) with its up (+y), in the game's axes (x right,
// y up, z forward). It projects orthographically (orthographicSize = half the view's height in
// world units) or in perspective (fieldOfView = the vertical angle in degrees); the aspect
// follows the engine's screen unless set.
//
// Matrices follow the OpenGL conventions, so the renderer can hand them to GL as they are:
// viewMatrix() maps world space to a right-handed eye space looking down -z (the camera's
// forward becomes -z, so the world's handedness flips there), projectionMatrix() maps eye space
// to clip space with depth -1..1 between the near and far planes.
//
// Screen points are pixels with the origin at the bottom left (see Screen.h); viewport points
// run 0..1. In both, z is the distance in front of the camera along its forward.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Camera : public Component {
 public:
  enum class ClearFlags { SolidColor, DepthOnly, Nothing };
  struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
  };

  Camera() { wantsFrameCalls_ = false; }

  bool orthographic = false;
  float orthographicSize = 5;
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Vec4 backgroundColor{0, 0, 0, 1};
  ClearFlags clearFlags = ClearFlags::SolidColor;
  float depth = 0;       // cameras draw from the lowest depth to the highest
  int cullingMask = -1;  // layers drawn (bit per layer)

  // Width ÷ height: the set value, or the screen's.
  float aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0; }
  int pixelWidth() const;
  int pixelHeight() const;

  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;

  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Vec3 ScreenToViewportPoint(const Vec3& screen) const;
  Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
  // From the near plane through the screen point (along forward when orthographic).
  Ray ScreenPointToRay(const Vec3& screen) const;
  Ray ViewportPointToRay(const Vec3& viewport) const;

  // The first enabled camera on an active object tagged "MainCamera", or null.
  static Camera* main();
  // Every enabled camera on an active object, by depth (ties in scene order).
  static std::vector<Camera*> allCameras();

 private:
  float aspect_ = 0;
};

}  // namespace engine
