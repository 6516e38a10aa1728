/*
 * Plays the contract's part of the end-of-run report. DisplayReport starts ReportProcess, a
 * coroutine that reveals the status, the result with its gauge, the credits and the corporation
 * points in that order. It stops after the gauge when the contract was not completed, and after
 * the credits when the player can get no more points. Nothing is paid out here: the counters only
 * show amounts, and the player's data is only read.
 */
#include "ui/ingame/UI_ContractReport.h"

#include "core/GlobalData.h"
#include "core/PlayerData.h"
#include "ui/toolkit/UI_MaskAnim.h"
#include "ui/toolkit/UI_Tool.h"

namespace Korvel {

namespace {
void Tint(engine::ui::Graphic* graphic, engine::Vec4 color) {
  if (graphic) graphic->SetColor(color);
}
}  // namespace

void UI_ContractReport::UseContract(bool use) {
  if (contractContainer) contractContainer->SetActive(use);
  if (noContractContainer) noContractContainer->SetActive(!use);
}

void UI_ContractReport::DisplayReport(bool completed, const std::string& score, float scorePercentage,
                                      std::shared_ptr<const ContractData> contractData) {
  // Without a contract nothing starts.
  if (contractData) StartProcess(ReportProcess(completed, score, scorePercentage, std::move(contractData)));
}

// The text and the contract are taken by value because the coroutine outlives the call that
// started it; a reference to the caller's string could dangle after the first wait.
engine::Process UI_ContractReport::ReportProcess(bool completed, std::string score, float scorePercentage,
                                                 std::shared_ptr<const ContractData> contractData) {
  // With the default reportDelay of 2 this waits 3 s.
  co_await engine::Wait(reportDelay + 1);
  const GlobalData* global = GlobalData::Instance();
  if (!global) co_return;
  const engine::Vec4 status = completed ? global->SucceedColor() : global->FailColor();
  // Stays null when the contract's corporation is not in the dictionary; the steps below test it
  // and go on without its picture and colour.
  const CorporationsData::CorporationData* corporation = nullptr;
  const auto it = global->CorporationsDataDic().find(contractData->corporationName);
  if (it != global->CorporationsDataDic().end()) corporation = it->second;
  if (corporation && corporationImage) {
    corporationImage->SetSprite(corporation->corporationSprite);
    corporationImage->SetColor(corporation->corporationColor);
  }
  if (contractStatusText) {
    contractStatusText->SetText(completed ? "CONTRACT COMPLETED" : "CONTRACT STATUS");
    contractStatusText->SetColor(status);
  }
  Tint(contractStatusLightAnimImage.Get(), status);
  if (contractStatusMaskAnim) contractStatusMaskAnim->StartAnim();
  co_await engine::Wait(0.25f);

  if (scoreText) scoreText->SetText(score);
  if (scoreSlider) StartProcess(UI_Tool::SliderAnim(scoreSlider, 0, scorePercentage, 0.5f));
  if (scoreMaskAnim) scoreMaskAnim->StartAnim();
  if (scoreImage) scoreImage->SetSprite(global->GetContractSprite(contractData->contractType));
  for (engine::ui::Image* image : {scoreLightAnimImage.Get(), scoreSliderBorderImage.Get(), scoreSliderImage.Get()})
    Tint(image, status);
  if (!completed) co_return;
  co_await engine::Wait(0.25f);

  if (creditsMaskAnim) creditsMaskAnim->StartAnim();
  if (creditsText) StartProcess(UI_Tool::NumberAnim(creditsText, 0, float(contractData->credits), 0.5f, "+ ", "", 0));
  co_await engine::Wait(0.25f);

  // The points already held decide whether more can be had. The id is used as an index, so both
  // ends are checked first; an unknown corporation or an id without a record counts as 0 points.
  int points = 0;
  const auto& records = PlayerData::current.corporationDatas;
  if (corporation && corporation->id >= 0 && size_t(corporation->id) < records.size())
    points = records[size_t(corporation->id)].corporationPoints;
  if (!contractData->CanPlayerGetCP(points)) co_return;
  if (corporationPointsContainer) corporationPointsContainer->SetActive(true);
  if (corporationPointsMaskAnim) corporationPointsMaskAnim->StartAnim();
  if (corporationPointsText) {
    StartProcess(
        UI_Tool::NumberAnim(corporationPointsText, 0, float(contractData->corporationPoints), 0.5f, "+ ", "", 0));
    if (corporation) corporationPointsText->SetColor(corporation->corporationColor);
  }
  if (corporationPointsImage && corporation) {
    corporationPointsImage->SetSprite(corporation->corporationSprite);
    corporationPointsImage->SetColor(corporation->corporationColor);
  }
}

}  // namespace Korvel
