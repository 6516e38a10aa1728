#pragma once
// The contract's briefing at the start of a fresh run: the corporation, what the contract asks
// and its target; it wipes open half a second in, stays 3 s, fades out and hides.
#include "core/ContractData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Korvel {

class UI_MaskAnim;

class UI_ContractInfo : public engine::Component {
 public:
  UI_ContractInfo() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::GameObject> contractInfoContainer;
  engine::Ref<engine::ui::CanvasGroup> contractInfoGroup;
  engine::Ref<engine::ui::Text> scoreText;
  engine::Ref<engine::ui::Text> descriptionText;
  engine::Ref<engine::ui::Text> corporationText;  // the corporation's title
  engine::Ref<engine::ui::Image> scoreImage;
  engine::Ref<engine::ui::Image> corporationImage;
  engine::Ref<engine::ui::Image> backgroundImage;
  engine::Ref<engine::ui::Image> maskAnimImage;
  engine::Ref<UI_MaskAnim> contractInfoMaskAnim;

  static constexpr float kOpenDelay = 0.5f;
  static constexpr float kShowSeconds = 3;

  void Init(const ContractData& contractData);
  // The texts and colours only, without the timed show (for a still picture).
  void Fill(const ContractData& contractData);

  void Awake() override;

 private:
  engine::Process ShowProcess();
};

}  // namespace Korvel
