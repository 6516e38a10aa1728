#pragma once
// Physics layers: 32 numbered layers, each optionally named. Layer 0 is "Default" and layer 2
// "Ignore Raycast"; the game names its own layers (8 and up are free) at start-up. A mask is a
// 32-bit set of layers. Names are class-wide values, put back with every new Engine.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

struct LayerMask {
  static constexpr int kLayerCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kFirstUserLayer = 8;

  int32_t value = 0;

  bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && (uint32_t(value) >> layer) & 1u; }

  // The layer with this name, or -1 when no layer has it.
  static int NameToLayer(const std::string& name);
  // The layer's name, or "" for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // The mask of the named layers. An unknown name adds nothing and logs a warning naming it.
  static int32_t GetMask(std::initializer_list<std::string> names);
  template <class... Names>
  static int32_t GetMask(const Names&... names) {
    return GetMask({std::string(names)...});
  }

  // Names a layer. Refused with an error for a layer outside 0..31, a built-in layer or a name
  // already used by another layer.
  static bool SetLayerName(int layer, const std::string& name);
  // Names the first unnamed layer from 8 up and returns it; an existing name returns its layer.
  // -1 with an error when all layers are taken.
  static int AddLayer(const std::string& name);
};

}  // namespace engine
