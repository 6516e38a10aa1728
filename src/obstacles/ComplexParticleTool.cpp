/*
 * Applies scale and looping to an effect's root and its direct children. Each scaling multiplies
 * the sizes recorded in Awake, so Awake has to run first; before that SetScale does nothing.
 */
#include "obstacles/ComplexParticleTool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace Korvel {

void ComplexParticleTool::Awake() {
  initScales.clear();
  initScales.push_back(transform().localScale());
  for (engine::Transform* child : transform().children()) initScales.push_back(child->localScale());
}

void ComplexParticleTool::SetScale(float scale) { SetScale(scale, {}); }

void ComplexParticleTool::SetScale(float scale, const std::vector<int>& childsNotScaled) {
  if (initScales.empty()) return;
  transform().SetLocalScale(initScales[0] * scale);
  const auto& children = transform().children();
  // A child added after Awake has no recorded scale and is skipped. For a child recorded at 0.5,
  // SetScale(2) and then SetScale(3) leave 1.5, not 3.
  for (size_t k = 0; k < children.size() && k + 1 < initScales.size(); ++k) {
    if (std::find(childsNotScaled.begin(), childsNotScaled.end(), int(k)) != childsNotScaled.end()) continue;
    children[k]->SetLocalScale(initScales[k + 1] * scale);
  }
}

void ComplexParticleTool::SetLoop(bool active) {
  if (auto* ps = gameObject().GetComponent<engine::ParticleSystem>()) ps->main.looping = active;
  for (engine::Transform* child : transform().children())
    if (auto* ps = child->gameObject().GetComponent<engine::ParticleSystem>()) ps->main.looping = active;
}

}  // namespace Korvel
