/*
 * Keeps one shared table of layer names and turns names into indices and bit masks. An empty entry
 * means the layer is unnamed, and lookups scan from layer 0 upwards, so both writers check for an
 * existing holder before storing a name. The table is filled during static initialization and
 * again by the reset registered with Engine.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names;
  return names;
}

void ResetNames() {
  auto& names = Names();
  names.fill("");
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
}

const bool kResetRegistered = Engine::RegisterClassReset(ResetNames);
const bool kNamesReady = (ResetNames(), true);

// Layers 3, 6 and 7 start unnamed and can be named; from then on they count as built-in until the
// next reset.
bool IsBuiltIn(int layer) { return layer < LayerMask::kFirstUserLayer && !Names()[size_t(layer)].empty(); }

}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
  // Without this an empty name would match the first unnamed layer, 3 after a reset.
  if (name.empty()) return -1;
  auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[size_t(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return "";
  return Names()[size_t(layer)];
}

int32_t LayerMask::GetMask(std::initializer_list<std::string> names) {
  uint32_t mask = 0;
  for (const std::string& name : names) {
    int layer = NameToLayer(name);
    if (layer < 0) {
      log::Warning("LayerMask::GetMask: no layer is named \"", name, "\"");
      continue;
    }
    // "Water" and "UI" give 16 | 32 = 48; the mask is unsigned so that layer 31 can use the top
    // bit.
    mask |= 1u << layer;
  }
  return int32_t(mask);
}

bool LayerMask::SetLayerName(int layer, const std::string& name) {
  if (layer < 0 || layer >= kLayerCount) {
    log::Error("cannot name layer ", layer, " \"", name, "\": layers are numbered 0 to 31");
    return false;
  }
  if (IsBuiltIn(layer)) {
    log::Error("cannot rename the built-in layer ", layer, " (\"", Names()[size_t(layer)], "\")");
    return false;
  }
  int existing = NameToLayer(name);
  // A user layer may be given the name it already has.
  if (existing >= 0 && existing != layer) {
    log::Error("cannot name layer ", layer, " \"", name, "\": layer ", existing, " already has that name");
    return false;
  }
  Names()[size_t(layer)] = name;
  return true;
}

int LayerMask::AddLayer(const std::string& name) {
  if (name.empty()) {
    log::Error("a layer needs a name");
    return -1;
  }
  if (int existing = NameToLayer(name); existing >= 0) return existing;
  for (int i = kFirstUserLayer; i < kLayerCount; ++i)
    if (Names()[size_t(i)].empty()) {
      Names()[size_t(i)] = name;
      return i;
    }
  log::Error("cannot add the layer \"", name, "\": all 32 layers are in use");
  return -1;
}

}  // namespace engine
