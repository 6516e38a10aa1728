#include "ui/menus/UI_ExpeditionSelection.h"

#include "core/GlobalData.h"

namespace Korvel {

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}
}  // namespace

void UI_ExpeditionSelection::Init(std::function<void()> action, bool unlocked, bool inDev) {
  action_ = std::move(action);
  unlocked_ = unlocked;
  inDev_ = inDev;
  if (!wired_ && touch) {
    touch->TouchEvent.Subscribe(this, [this] {
      if (action_) action_();
    });
    wired_ = true;
  }
  if (!unlocked || inDev) Show(contractAnim, false);
  if (inDev) {
    // Touchable: the map's action tells that the expedition is not ready yet.
    Show(inDevIcon, true);
    if (button) button->SetInteractable(true);
    Show(lockIcon, false);
    Show(iconContainer, false);
  } else {
    Show(inDevIcon, false);
    Show(lockIcon, !unlocked);
    Show(iconContainer, unlocked);
    if (button) button->SetInteractable(unlocked);
  }
}

void UI_ExpeditionSelection::SetContractAnim(CorporationName corporationName) {
  Show(contractAnim, true);
  const GlobalData* global = GlobalData::Instance();
  if (!global) return;
  const auto it = global->CorporationsDataDic().find(corporationName);
  if (it == global->CorporationsDataDic().end()) return;
  const engine::Vec4 color = it->second->corporationColor;
  if (contractCorpIcon) {
    contractCorpIcon->SetSprite(it->second->corporationSprite);
    contractCorpIcon->SetColor(color);
  }
  // The ring and the badge take the corporation's colour at the strength they were authored with
  // (a solid badge would hide the emblem on it).
  for (engine::ui::Image* image : {contractAnimImage.Get(), contractAnimFillImage.Get()})
    if (image) image->SetColor({color.x, color.y, color.z, image->color().w});
}

}  // namespace Korvel
