#pragma once
// Material: how a mesh is shaded. A shader name picks the program ("Lit" for solid surfaces,
// "Unlit" for flat glowing shapes, "Hologram" for the menu's flickering projections), and named
// properties feed it: "_Color" (the main colour, also color()), "_EmissionColor", and floats such
// as "_GlowIntensity" and "_GlitchIntensity"; on "Lit", "_Metallic" and "_Smoothness" (0 to 1: a
// highlight, tinted on metal) and "_EmissionMask" (1: the emission glows where the texture's alpha
// is, so a picture can carry glowing lines). Opacity and the blend mode decide the pass:
// opaque first, then alpha-blended, then additive effects.
//
// Materials are shared by value of their pointer: renderers with the same mesh and the same
// material draw in one instanced call, so give equal-looking objects the same material.
#include <map>
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };

class Material {
 public:
  explicit Material(std::string shader = "Lit") : shader_(std::move(shader)) {}

  const std::string& shader() const { return shader_; }
  void SetShader(std::string shader) { shader_ = std::move(shader); }

  Vec4 color() const { return GetColor("_Color"); }
  void SetColor(const Vec4& rgba) { SetColor("_Color", rgba); }
  // Unset colours read as black, except "_Color", which reads white.
  Vec4 GetColor(const std::string& name) const;
  void SetColor(const std::string& name, const Vec4& rgba) { colors_[name] = rgba; }
  bool HasColor(const std::string& name) const { return colors_.count(name) != 0; }

  // Unset floats read as 0.
  float GetFloat(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }

  const TexturePtr& texture() const { return texture_; }
  void SetTexture(TexturePtr texture) { texture_ = std::move(texture); }

  // Multiplies the colour's alpha; below 1 an opaque material draws alpha-blended.
  float opacity() const { return opacity_; }
  void SetOpacity(float opacity) { opacity_ = math::Clamp01(opacity); }
  BlendMode blendMode() const { return blend_; }
  void SetBlendMode(BlendMode mode) { blend_ = mode; }
  // The pass this material draws in, from its blend mode, opacity and colour alpha.
  BlendMode EffectiveBlend() const;

 private:
  std::string shader_;
  std::map<std::string, Vec4> colors_;
  std::map<std::string, float> floats_;
  TexturePtr texture_;
  float opacity_ = 1;
  BlendMode blend_ = BlendMode::Opaque;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
