/*
 * Fills one line from a corporation's record, skipping the parts that are not set; nothing is
 * kept, so a changed points total needs another Init.
 */
#include "ui/menus/UI_CorporationItem.h"

#include <string>

#include "core/GlobalMethod.h"
#include "engine/ui/UIResources.h"

namespace Korvel {

void UI_CorporationItem::Init(const CorporationsData::CorporationData& corporationData, int corporationPoints) {
  const engine::Vec4& color = corporationData.corporationColor;
  if (corporationImage) {
    // With no emblem named, the image keeps the sprite it has and just takes the colour.
    if (!corporationData.corporationSprite.empty())
      corporationImage->SetSprite(engine::ui::UIResources::Get().FindSprite(corporationData.corporationSprite));
    corporationImage->SetColor(color);
  }
  if (corporationTitleText) {
    corporationTitleText->SetText(GlobalMethod::ToUpper(corporationData.title));
    corporationTitleText->SetColor(color);
  }
  if (corporationPointText) {
    corporationPointText->SetText(std::to_string(corporationPoints));
    corporationPointText->SetColor(color);
  }
}

}  // namespace Korvel
