#pragma once
// LineRenderer: a strip through two or more points, its width and colour blended from the first
// point to the last. Points are in world space, or in the object's space when !useWorldSpace.
// Disabling the component hides the line. Its colour can be driven by animations and fades
// (ColorTarget): that tint multiplies both end colours.
#include <vector>

#include "engine/core/ColorTarget.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class LineRenderer : public Component, public ColorTarget {
 public:
  LineRenderer() { wantsFrameCalls_ = false; }

  bool useWorldSpace = true;
  float startWidth = 1;
  float endWidth = 1;
  float widthMultiplier = 1;
  Vec4 startColor{1};
  Vec4 endColor{1};

  int positionCount() const { return int(positions_.size()); }
  // New points start at the origin; points beyond the new count are dropped.
  void SetPositionCount(int count);
  // Out-of-range indexes are refused with a warning naming the line's object.
  void SetPosition(int index, const Vec3& position);
  Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
  const std::vector<Vec3>& positions() const { return positions_; }

  // The points in world space, for drawing.
  std::vector<Vec3> WorldPositions() const;
  // Width and colour at a fraction 0..1 of the way from the first point to the last.
  float WidthAt(float t) const;
  Vec4 ColorAt(float t) const;

  Vec4 GetColor() const override { return tint_; }
  void SetColor(const Vec4& rgba) override { tint_ = rgba; }

 private:
  bool CheckIndex(int index, const char* what) const;
  std::vector<Vec3> positions_{Vec3(0), Vec3(0, 0, 1)};
  Vec4 tint_{1};
};

}  // namespace engine
