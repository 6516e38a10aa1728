#pragma once
// The contract's line on the expedition HUD: its type's picture, its progress ("3 / 10" or the
// time left), a pop-up for each count ("+ 3") and the succeed colour once it is completed.
#include <string>

#include "core/ContractData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Korvel {

class UI_ContractHUD : public engine::Component {
 public:
  UI_ContractHUD() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::GameObject> contractContainer;
  engine::Ref<engine::ui::Text> contractText;
  engine::Ref<engine::ui::Image> contractIcon;
  engine::Ref<engine::Animator> scoreAnim;  // trigger "Score"
  engine::Ref<engine::ui::Text> scoreAnimText;

  void Init(const std::string& text, const ContractData& contractData);
  void UpdateHUD(const std::string& text);
  void PlayScoreAnim(const std::string& text);
  void ContractCompleted();

  void Awake() override;
};

}  // namespace Korvel
