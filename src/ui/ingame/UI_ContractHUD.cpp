/*
 * Shows the contract's line on the HUD. The container stays hidden from Awake until Init has
 * filled in text and icon; after that UpdateHUD replaces the text and PlayScoreAnim fires the
 * pop-up.
 */
#include "ui/ingame/UI_ContractHUD.h"

#include "core/GlobalData.h"

namespace Korvel {

void UI_ContractHUD::Awake() {
  if (contractContainer) contractContainer->SetActive(false);
}

void UI_ContractHUD::Init(const std::string& text, const ContractData& contractData) {
  if (contractText) contractText->SetText(text);
  if (const GlobalData* global = GlobalData::Instance())
    if (contractIcon) contractIcon->SetSprite(global->GetContractSprite(contractData.contractType));
  if (contractContainer) contractContainer->SetActive(true);
}

void UI_ContractHUD::UpdateHUD(const std::string& text) {
  if (contractText) contractText->SetText(text);
}

void UI_ContractHUD::PlayScoreAnim(const std::string& text) {
  if (scoreAnim) scoreAnim->SetTrigger("Score");
  if (scoreAnimText) scoreAnimText->SetText(text);
}

void UI_ContractHUD::ContractCompleted() {
  const GlobalData* global = GlobalData::Instance();
  // Only the colour changes; the text stays as Init or UpdateHUD last set it.
  if (contractText && global) contractText->SetColor(global->SucceedColor());
}

}  // namespace Korvel
