/*
 * Looks up named material values, with fallbacks for unset names, and picks the effective blend
 * mode.
 */
#include "engine/render/Material.h"

namespace engine {

Vec4 Material::GetColor(const std::string& name) const {
  auto it = colors_.find(name);
  if (it != colors_.end()) return it->second;
  return name == "_Color" ? Vec4(1) : Vec4(0, 0, 0, 1);
}

float Material::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

BlendMode Material::EffectiveBlend() const {
  if (blend_ != BlendMode::Opaque) return blend_;
  // Opacity 0.5 with colour alpha 1 gives 0.5, so an Opaque material blends as Alpha.
  return opacity_ * color().w < 0.999f ? BlendMode::Alpha : BlendMode::Opaque;
}

}  // namespace engine
