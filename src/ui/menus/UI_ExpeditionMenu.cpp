/*
 * Shows one chosen expedition with its contract or the wait for it, and passes a play on to
 * listeners. SelectExpedition leads through DisplayExpedition to ShowContract, which sets
 * currentContract and canLaunchExpedition; PlayRequest later acts on these two alone. Beside this,
 * WaitDisplayProcess runs from Start on, follows currentExpeditionID frame by frame, updates the
 * timer and calls ShowContract again when the wait is over. WatchAd only ends the wait in the
 * manager and leaves the redraw to that process.
 */
#include "ui/menus/UI_ExpeditionMenu.h"

#include <cctype>
#include <string>

#include "core/GlobalData.h"
#include "core/PlayerData.h"
#include "economy/Ads_Manager.h"
#include "engine/log/Log.h"
#include "expedition/ExpeditionManager.h"
#include "ui/toolkit/UI_Tool.h"

namespace Korvel {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

std::string Upper(std::string text) {
  // The cast is needed because toupper is undefined for negative char values. Working byte by
  // byte, it leaves multi-byte UTF-8 letters unchanged in the default locale.
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void Tint(const engine::Ref<engine::ui::Text>& text, const engine::Vec4& color) {
  if (text) text->SetColor(color);
}

}  // namespace

void UI_ExpeditionMenu::Awake() {
  if (playExpeditionButton) playExpeditionButton->TouchEvent.Subscribe(this, [this] { PlayRequest(); });
  if (closeExpeditionButton) closeExpeditionButton->TouchEvent.Subscribe(this, [this] { CloseExpedition(); });
}

void UI_ExpeditionMenu::Start() {
  if (watchAdTouch) watchAdTouch->TouchEvent.Subscribe(this, [this] { WatchAd(); });
  StartProcess(WaitDisplayProcess());
}

void UI_ExpeditionMenu::SelectExpedition(int id) {
  panelOpened = true;
  OnOpenMenu.Invoke();
  const ExpeditionManager* manager = ExpeditionManager::Instance();
  if (!manager || id < 0 || size_t(id) >= manager->expeditionDatas.size()) {
    engine::log::Error("Some Expeditions Datas are missing in ExpeditionManager ! id: ", id);
    return;
  }
  if (expeditionMenuAnim) UI_Tool::AnimOpen(*expeditionMenuAnim, true);
  // Choosing the expedition already on display only reopens the panel; its contents are not read
  // again.
  if (id != currentExpeditionID) DisplayExpedition(id);
}

void UI_ExpeditionMenu::DisplayExpedition(int id) {
  // Relies on SelectExpedition having checked the manager and the range of the id.
  const ExpeditionManager& manager = *ExpeditionManager::Instance();
  const ExpeditionData& expedition = *manager.expeditionDatas[size_t(id)];
  currentExpeditionID = id;
  ExpeditionManager::SelectExepedition(id);
  if (expeditionTitleText) expeditionTitleText->SetText("EXPEDITION: " + Upper(expedition.title));
  if (expeditionIcon && !expedition.expeditionIcon.empty()) expeditionIcon->SetSprite(expedition.expeditionIcon);
  if (sliderScore) sliderScore->DisplayScore(manager.ScorePercentage(id));
  if (bestTimeText) UI_Tool::DisplayTime(*bestTimeText, manager.BestTime(id));
  ShowContract(id);
}

void UI_ExpeditionMenu::ShowContract(int id) {
  const ExpeditionManager* manager = ExpeditionManager::Instance();
  const GlobalData* global = GlobalData::Instance();
  if (!manager || !global) return;
  currentContract = manager->ContractOf(id);
  // False without a contract, so this one flag decides which of the two containers shows and
  // whether play can be pressed.
  canLaunchExpedition = currentContract && manager->CanLaunchExpedition(id);
  Show(contractInfoContainer, canLaunchExpedition);
  Show(contractWaitContainer, !canLaunchExpedition);
  if (playButton) playButton->SetInteractable(canLaunchExpedition);
  if (!currentContract) return;  // an expedition authored without contracts: nothing to offer

  const ContractData& contract = *currentContract;
  const auto it = global->CorporationsDataDic().find(contract.corporationName);
  if (it == global->CorporationsDataDic().end()) return;
  const CorporationsData::CorporationData& corporation = *it->second;
  const engine::Vec4 color = corporation.corporationColor;
  if (contractIcon) {
    contractIcon->SetSprite(corporation.corporationSprite);
    contractIcon->SetColor(color);
  }
  Tint(contractTitleText, color);
  // Takes the corporation's colour but keeps the background's own alpha.
  if (contractBg) contractBg->SetColor({color.x, color.y, color.z, contractBg->color().w});

  // During the wait only the corporation's name, emblem and colour are brought up to date; the
  // fields further down keep their former values.
  if (!canLaunchExpedition) {
    if (contractTitleText) contractTitleText->SetText("NEXT CONTRACT: " + Upper(corporation.title));
    return;
  }
  if (contractTitleText) contractTitleText->SetText("CONTRACT: " + Upper(corporation.title));
  if (contractScoreImage) contractScoreImage->SetSprite(global->GetContractSprite(contract.contractType));
  if (contractDescriptionText) contractDescriptionText->SetText(global->GetContractDescription(contract.contractType));
  if (contractCreditsText) contractCreditsText->SetText("+ " + std::to_string(contract.credits));

  const auto& points = PlayerData::current.corporationDatas;
  const int playerPoints = corporation.id >= 0 && size_t(corporation.id) < points.size()
                               ? points[size_t(corporation.id)].corporationPoints
                               : 0;
  // The player's present points with the corporation, 0 when there is no entry, decide whether the
  // contract still gives any; if not, the amount and its icon are hidden.
  const bool givesPoints = contract.CanPlayerGetCP(playerPoints);
  if (contractCPText) {
    contractCPText->gameObject().SetActive(givesPoints);
    contractCPText->SetText("+ " + std::to_string(contract.corporationPoints));
    contractCPText->SetColor(color);
  }
  if (contractCPIcon) {
    contractCPIcon->gameObject().SetActive(givesPoints);
    contractCPIcon->SetSprite(corporation.corporationSprite);
    contractCPIcon->SetColor(color);
  }
  Tint(contractRewardText, color);
  Tint(contractObjectiveText, color);
  // The contract's concrete type picks the form of the goal: a plain number for a score, a
  // formatted time for a time. Another type leaves the text as it was.
  if (contractScoreText) {
    if (const auto* scored = dynamic_cast<const ContractScoreData*>(&contract))
      contractScoreText->SetText(std::to_string(scored->score));
    else if (const auto* timed = dynamic_cast<const ContractTimeData*>(&contract))
      contractScoreText->SetText(UI_Tool::GetTimeFormat(timed->time));
  }
}

void UI_ExpeditionMenu::PlayRequest() {
  // During a wait the play button is not offered; a touch that reaches it anyway does nothing.
  if (!canLaunchExpedition || !currentContract) return;
  // The contract is chosen before the event, since a listener may start the launch at once.
  ExpeditionManager::SelectContract(currentContract);
  PlayExpeditionEvent.Invoke();
}

void UI_ExpeditionMenu::WatchAd() {
  if (currentExpeditionID < 0 || !Ads_Manager::IsReadyVideo(AdsType::Rewarded)) return;
  Ads_Manager::ShowVideo(AdsType::Rewarded, 0);
  if (ExpeditionManager* manager = ExpeditionManager::Instance()) manager->SkipContractWait(currentExpeditionID);
  // The wait display offers the contract on its next frame.
}

engine::Process UI_ExpeditionMenu::WaitDisplayProcess() {
  // `refresh` is armed when another expedition is chosen and cleared once the wait is over, so the
  // redraw happens once per choice and not on every frame. With 3 seconds left only the timer
  // changes; when r reaches 0, the stored contractTime is zeroed and ShowContract runs.
  int shown = -1;
  bool refresh = false;
  while (true) {
    // Awaiting first makes every `continue` below give up the frame; otherwise the loop would
    // never yield.
    co_await engine::NextFrame();
    if (currentExpeditionID < 0) continue;
    if (currentExpeditionID != shown) {
      shown = currentExpeditionID;
      refresh = true;
    }
    const ExpeditionManager* manager = ExpeditionManager::Instance();
    if (!manager) continue;
    const int r = manager->GetContractWaitTimeInSeconds(currentExpeditionID);
    if (contractTimerText) UI_Tool::DisplayTimeFromSeconds(*contractTimerText, r);
    if (r <= 0 && refresh) {
      auto& entries = PlayerData::current.expeditionDatas;
      if (size_t(currentExpeditionID) < entries.size()) entries[size_t(currentExpeditionID)].contractTime = 0;
      ShowContract(currentExpeditionID);
      refresh = false;
    }
  }
}

void UI_ExpeditionMenu::CloseExpedition() {
  if (!panelOpened) return;
  // currentExpeditionID is kept, so WaitDisplayProcess goes on with the same expedition behind the
  // closed panel.
  panelOpened = false;
  if (expeditionMenuAnim) UI_Tool::AnimOpen(*expeditionMenuAnim, false);
}

}  // namespace Korvel
