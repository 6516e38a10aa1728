#include "obstacles/HitFlash.h"

#include <map>
#include <memory>

#include "combat/Health.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace Korvel {

engine::MaterialPtr HitFlash::FlashMaterial(const engine::MaterialPtr& material) {
  // Keyed by the shared materials of the obstacle kinds, a handful for the whole game. The base is
  // watched so that a material freed and another made at its address never gets the old twin.
  struct Twin {
    std::weak_ptr<engine::Material> base;
    engine::MaterialPtr twin;
  };
  static std::map<const engine::Material*, Twin> twins;
  if (!material) return nullptr;
  Twin& entry = twins[material.get()];
  if (entry.base.expired() || entry.base.lock() != material) {
    entry.base = material;
    entry.twin = nullptr;
  }
  engine::MaterialPtr& twin = entry.twin;
  if (!twin) {
    twin = std::make_shared<engine::Material>(*material);
    // Warm white over the surface's own shading: bright on any rock or crystal colour, and on
    // software GL without the bloom pass too.
    twin->SetColor("_EmissionColor", engine::Vec4(0.6f, 0.5f, 0.38f, 1));
  }
  return twin;
}

void HitFlash::Start() {
  for (engine::Transform* child : transform().children())
    if (auto* renderer = child->gameObject().GetComponent<engine::MeshRenderer>()) {
      renderers_.emplace_back(renderer);
      normal_.push_back(renderer->sharedMaterial());
    }
  if (Health* h = health.Get()) h->TakeDamageEvent.Subscribe(this, [this] { Flash(); });
}

void HitFlash::OnDisable() {
  CancelInvoke();
  Restore();
}

void HitFlash::Flash() {
  if (renderers_.empty()) return;
  if (!flashing_)
    for (size_t i = 0; i < renderers_.size(); ++i)
      if (engine::MeshRenderer* r = renderers_[i].Get()) r->SetSharedMaterial(FlashMaterial(normal_[i]));
  flashing_ = true;
  // A hit during the flash lengthens it.
  CancelInvoke();
  Invoke(&HitFlash::Restore, duration);
}

void HitFlash::Restore() {
  if (!flashing_) return;
  flashing_ = false;
  for (size_t i = 0; i < renderers_.size(); ++i)
    if (engine::MeshRenderer* r = renderers_[i].Get()) r->SetSharedMaterial(normal_[i]);
}

}  // namespace Korvel
