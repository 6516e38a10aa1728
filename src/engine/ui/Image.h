#pragma once
// An image: a sprite (or, with none, a plain colour) tinted by its colour.
//   Simple   the sprite stretched over the rectangle (preserveAspect: fitted inside it;
//            cover: filling it, the sprite's middle cropped to the rectangle's shape)
//   Sliced   9-slice: the sprite's border keeps its size (1 canvas unit per sprite pixel,
//            shrunk when the rectangle is smaller than the borders), the middle stretches
//   Filled   only fillAmount (0..1) of the picture, by fillMethod from fillOrigin:
//              Horizontal  origin 0 left, 1 right
//              Vertical    origin 0 bottom, 1 top
//              Radial90    around a corner: 0 lower-left, 1 upper-left, 2 upper-right, 3 lower-right
//              Radial180   around an edge's middle: 0 bottom, 1 left, 2 top, 3 right
//              Radial360   around the centre, starting towards: 0 bottom, 1 right, 2 top, 3 left
//            radial fills turn clockwise unless fillClockwise is false.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class Image final : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  const Sprite* sprite() const { return sprite_; }
  void SetSprite(const Sprite* sprite);
  // By name from the shared pictures; an unknown name logs a warning and keeps the plain colour.
  void SetSprite(const std::string& name);
  Type type() const { return type_; }
  void SetType(Type t);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on);
  // For backgrounds that must fill any screen shape without being stretched (Simple only).
  bool cover() const { return cover_; }
  void SetCover(bool on);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m);
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on);

  // The sprite's size in pixels (zero without one).
  Vec2 NativeSize() const { return sprite_ ? sprite_->size : Vec2(0); }

 protected:
  void PopulateMesh(const Rect& rect, MeshData& mesh) override;

 private:
  void Sliced(const Rect& rect, MeshData& mesh) const;
  void Filled(const Rect& rect, MeshData& mesh) const;
  void Radial(const Rect& rect, MeshData& mesh) const;
  Rect Drawn(const Rect& rect) const;  // after preserveAspect
  int Texture() const;
  Vec2 UvAt(Vec2 fraction) const;

  const Sprite* sprite_ = nullptr;
  Type type_ = Type::Simple;
  bool preserveAspect_ = false;
  bool cover_ = false;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
};

}  // namespace engine::ui
