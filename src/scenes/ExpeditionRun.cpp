/*
 * Flies one expedition without graphics and reports how it went. RunHeadlessExpedition builds a
 * private engine, ticks it until the run ends or time is up, leaves a lost run through Home, and
 * has ReadExpeditionOutcome fill in what the player's record then says; ExpeditionResultJson turns
 * the result into one line. Much of the state is static (the player's record, the current
 * contract, its progress), so values must be taken at the right moment, before or after leaving.
 */
#include "scenes/ExpeditionRun.h"

#include <chrono>
#include <cstdio>

#include "core/GlobalData.h"
#include "core/PlayerData.h"
#include "core/content/Content.h"
#include "engine/app/App.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "expedition/ContractProgress.h"
#include "expedition/ExpeditionController.h"
#include "expedition/ExpeditionManager.h"
#include "scenes/Autopilot.h"
#include "scenes/GameScene.h"
#include "scenes/PersistentRoot.h"

namespace Korvel {

namespace {
using Clock = std::chrono::steady_clock;
double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Goes from the name to the corporation's data and from its id to the player's record. A missing
// GlobalData, an unknown name or an id outside the records gives 0.
int PointsWith(CorporationName name) {
  const GlobalData* global = GlobalData::Instance();
  if (!global) return 0;
  const auto it = global->CorporationsDataDic().find(name);
  const auto& records = PlayerData::current.corporationDatas;
  if (it == global->CorporationsDataDic().end() || it->second->id < 0 || size_t(it->second->id) >= records.size())
    return 0;
  return records[size_t(it->second->id)].corporationPoints;
}

// Adds the goal according to the contract's actual class: a score as it is, a time cut to whole
// seconds (45.9 becomes "45s"). Other contracts get just the two names.
std::string Describe(const ContractData& contract) {
  std::string text = std::string(EnumName(contract.corporationName)) + " " + EnumName(contract.contractType);
  if (const auto* scored = dynamic_cast<const ContractScoreData*>(&contract))
    text += " " + std::to_string(scored->score);
  else if (const auto* timed = dynamic_cast<const ContractTimeData*>(&contract))
    text += " " + std::to_string(int(timed->time)) + "s";
  return text;
}
}  // namespace

bool RunHeadlessExpedition(std::shared_ptr<const Content> content, const ExpeditionRunSettings& settings,
                           ExpeditionRunResult& result, std::string& error) {
  // Clears what an earlier run may have left, so a failed start returns plain defaults.
  result = {};
  engine::Engine::Options options;
  options.seed = settings.seed;
  engine::App app(std::make_unique<engine::HeadlessBackend>(), options);
  app.Init();
  engine::Engine& e = app.engine();
  CreatePersistentRoot(e, content);
  PreparePlayerRecord(*content);
  RegisterGameScene(e, content, GameSceneSettings{.visuals = false});
  if (!StartExpedition(e, *content, settings.expeditionId, error)) return false;
  if (settings.autoplay) {
    engine::GameObject& bot = e.CreateGameObject("Autopilot");
    bot.AddComponent<Autopilot>();
    // Keeps the autopilot alive when a scene load destroys the objects of the old scene.
    engine::DontDestroyOnLoad(bot);
  }
  // Holds on to this run's contract, since leaving the run moves on to the next one and the
  // outcome still has to describe this one.
  const std::shared_ptr<const ContractData> contract = ExpeditionManager::CurrentContract;
  const int creditsBefore = PlayerData::current.credits;

  const auto start = Clock::now();
  ExpeditionController* run = nullptr;
  // Both clocks are limited: while the game is paused the scaled time stands still, and the
  // unscaled one still ends the loop.
  while (e.time().time < settings.maxSimSeconds && e.time().unscaledTime < settings.maxSimSeconds) {
    app.Tick();
    // Fetched anew after each tick, because the controller may appear or go as scenes change; null
    // means that no run is up.
    run = ExpeditionController::instance();
    if (run && run->Ended()) {
      result.finished = true;
      break;
    }
  }
  result.simSeconds = e.time().time;
  if (run) {
    result.waves = run->totalWaveCount;
    result.scorePercentage = run->GetScorePercentage();
    result.runSeconds = run->Timer;
    result.succeedWaveCount = run->expeditionData ? run->expeditionData->succeedWaveCount : 0;
  }
  // Read before Home, while the progress still belongs to this run.
  result.contractDone = ContractProgress::Completed;
  // Left as a player leaves a lost run: the reward is already booked; the next contract and its
  // wait follow.
  if (run && result.finished) {
    // Leaving may take the controller down with its scene, so `run` must not be used after this;
    // its figures were copied above. An unfinished run is not left.
    run->Home();
    app.RunFrames(2);
  }
  result.wallSeconds = Seconds(Clock::now() - start);
  result.creditsEarned = PlayerData::current.credits - creditsBefore;
  // Comes after leaving, so that the new contract and its wait are what gets read.
  ReadExpeditionOutcome(settings.expeditionId, contract.get(), result);
  return true;
}

// Writes the fields it can find and leaves the others alone: without a contract the description
// and points keep the caller's values.
void ReadExpeditionOutcome(int expeditionId, const ContractData* contract, ExpeditionRunResult& result) {
  if (contract) {
    result.contract = Describe(*contract);
    result.corporationPoints = PointsWith(contract->corporationName);
  }
  const ExpeditionManager* manager = ExpeditionManager::Instance();
  if (manager && expeditionId >= 0 && size_t(expeditionId) < PlayerData::current.expeditionDatas.size()) {
    result.contractWaitSeconds = manager->GetContractWaitTimeInSeconds(expeditionId);
    result.nextContractId = PlayerData::current.expeditionDatas[size_t(expeditionId)].contractId;
  }
}

std::string ExpeditionResultJson(const ExpeditionRunResult& r, int expeditionId, uint64_t seed) {
  char line[1024];
  // The index from 0 is printed from 1, so expedition 0 appears as 1. The seed is cast because
  // uint64_t need not be the type that %llu expects. snprintf keeps the text within the buffer.
  std::snprintf(line, sizeof line,
                "{\"expedition\": %d, \"seed\": %llu, \"result\": \"%s\", \"waves\": %d, \"succeedWaveCount\": %d, "
                "\"scorePercentage\": %.3f, \"runSeconds\": %.2f, \"creditsEarned\": %d, \"contract\": \"%s\", "
                "\"contractDone\": %s, \"corporationPoints\": %d, \"simSeconds\": %.2f, \"wallSeconds\": %.4f, "
                "\"contractWaitSeconds\": %d, \"nextContractId\": %d}",
                expeditionId + 1, static_cast<unsigned long long>(seed), r.finished ? "defeat" : "unfinished", r.waves,
                r.succeedWaveCount, double(r.scorePercentage), double(r.runSeconds), r.creditsEarned,
                r.contract.c_str(), r.contractDone ? "true" : "false", r.corporationPoints, r.simSeconds, r.wallSeconds,
                r.contractWaitSeconds, r.nextContractId);
  return line;
}

}  // namespace Korvel
