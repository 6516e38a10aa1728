#pragma once
// The nebula behind every scene: soft clouds of violet and teal on near-black, 256 × 512,
// seamless top to bottom so it can scroll. Built once per process.
#include "engine/render/Texture.h"

namespace engine {

TexturePtr NebulaTexture();

}  // namespace engine
