/*
 * Fills in and times the contract's briefing. Init calls Fill, makes the group opaque and starts
 * ShowProcess, which wipes the panel open and later hides it; after Fill alone the container stays
 * on.
 */
#include "ui/ingame/UI_ContractInfo.h"

#include "core/GlobalData.h"
#include "ui/toolkit/UI_MaskAnim.h"
#include "ui/toolkit/UI_Tool.h"

namespace Korvel {

namespace {
std::string Upper(std::string s) {
  // std::toupper accepts only unsigned char values and EOF, so a negative char has to be cast
  // first.
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

void UI_ContractInfo::Awake() {
  if (contractInfoContainer) contractInfoContainer->SetActive(false);
}

void UI_ContractInfo::Fill(const ContractData& contractData) {
  if (contractInfoContainer) contractInfoContainer->SetActive(true);
  const GlobalData* global = GlobalData::Instance();
  if (!global) return;
  const auto& corporations = global->CorporationsDataDic();
  const auto it = corporations.find(contractData.corporationName);
  if (it != corporations.end()) {
    const engine::Vec4 color = it->second->corporationColor;
    if (corporationImage) {
      corporationImage->SetSprite(it->second->corporationSprite);
      corporationImage->SetColor(color);
    }
    // Takes the corporation's red, green and blue but keeps each image's own alpha, so a
    // translucent background stays translucent.
    for (engine::ui::Image* image : {backgroundImage.Get(), maskAnimImage.Get()})
      if (image) image->SetColor({color.x, color.y, color.z, image->color().w});
    if (corporationText) {
      corporationText->SetText(Upper(it->second->title));
      corporationText->SetColor(color);
    }
  }
  if (scoreImage) scoreImage->SetSprite(global->GetContractSprite(contractData.contractType));
  if (descriptionText) descriptionText->SetText(global->GetContractDescription(contractData.contractType));
  if (scoreText) {
    // The target depends on the contract's concrete type: a plain number or a formatted time.
    // Another type leaves the text as it was.
    if (const auto* scored = dynamic_cast<const ContractScoreData*>(&contractData))
      scoreText->SetText(std::to_string(scored->score));
    else if (const auto* timed = dynamic_cast<const ContractTimeData*>(&contractData))
      scoreText->SetText(UI_Tool::GetTimeFormat(timed->time));
  }
}

void UI_ContractInfo::Init(const ContractData& contractData) {
  Fill(contractData);
  // An earlier show ends with the group faded out, so alpha has to return to 1 before the next
  // one.
  if (contractInfoGroup) UI_Tool::SetCanvasGroupAlpha(*contractInfoGroup, 1);
  StartProcess(ShowProcess());
}

engine::Process UI_ContractInfo::ShowProcess() {
  co_await engine::Wait(kOpenDelay);
  if (contractInfoMaskAnim) contractInfoMaskAnim->StartAnim();
  co_await engine::Wait(kShowSeconds);
  if (contractInfoGroup) StartProcess(UI_Tool::FadeCanvasGroup(contractInfoGroup, 0.5f, true, false, false));
  // Outlasts the 0.5 s fade, so the container is not switched off halfway through it.
  co_await engine::Wait(1);
  if (contractInfoContainer) contractInfoContainer->SetActive(false);
}

}  // namespace Korvel
