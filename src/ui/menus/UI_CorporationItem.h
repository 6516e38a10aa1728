#pragma once
// One corporation's line: its emblem, its name in capitals and the player's points with it, all
// in the corporation's colour. The dashboard makes one per corporation.
#include "core/CorporationsData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Korvel {

class UI_CorporationItem : public engine::Component {
 public:
  UI_CorporationItem() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::ui::Image> corporationImage;
  engine::Ref<engine::ui::Text> corporationTitleText;
  engine::Ref<engine::ui::Text> corporationPointText;

  void Init(const CorporationsData::CorporationData& corporationData, int corporationPoints);
};

}  // namespace Korvel
