#pragma once
// The contract's part of the end-of-run report, a second after the expedition's own: the
// corporation, "CONTRACT COMPLETED" or "CONTRACT STATUS", the result and its gauge, and for a
// completed contract the credits and (while the corporation still pays points) the points.
#include <string>

#include "core/ContractData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/process/Process.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Korvel {

class UI_MaskAnim;

class UI_ContractReport : public engine::Component {
 public:
  UI_ContractReport() { wantsFrameCalls_ = false; }

  // Authored.
  engine::Ref<engine::GameObject> contractContainer;
  engine::Ref<engine::GameObject> noContractContainer;
  engine::Ref<engine::GameObject> corporationPointsContainer;  // the points line, shown only when paid
  engine::Ref<engine::ui::Text> contractStatusText, scoreText, creditsText, corporationPointsText;
  engine::Ref<engine::ui::Image> scoreImage, corporationImage, corporationPointsImage, contractStatusLightAnimImage,
      scoreLightAnimImage, scoreSliderBorderImage, scoreSliderImage;
  engine::Ref<engine::ui::Slider> scoreSlider;
  engine::Ref<UI_MaskAnim> contractStatusMaskAnim, scoreMaskAnim, creditsMaskAnim, corporationPointsMaskAnim;
  float reportDelay = 2;  // the expedition controller's ShowReportDelay

  void UseContract(bool use);
  void DisplayReport(bool completed, const std::string& score, float scorePercentage,
                     std::shared_ptr<const ContractData> contractData);

 private:
  engine::Process ReportProcess(bool completed, std::string score, float scorePercentage,
                                std::shared_ptr<const ContractData> contractData);
};

}  // namespace Korvel
