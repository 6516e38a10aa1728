#pragma once
// The generated pictures of a turret skin: one texture per part, made from the skin's paint (two
// colours in a pattern, a surface grain from its metal and smoothness, glowing lines on the
// protection part in its alpha) and named after the catalog's texture names. Pictures are made on
// first use and shared while someone holds them.
#include "core/TurretSkinPData.h"
#include "engine/render/Texture.h"

namespace Korvel::TurretSkinPaint {

enum class Part { Cannon, Protection, Pivot, Base };

// Texels on a side of every skin picture.
inline constexpr int kSize = 64;

engine::TexturePtr Texture(const TurretSkinPData& skin, Part part);

}  // namespace Korvel::TurretSkinPaint
