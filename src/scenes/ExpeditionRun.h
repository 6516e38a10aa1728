#pragma once
// One expedition flown headless under the player's current contract on it, in an engine of its
// own (the persistent root, the game scene without visuals, optionally the autopilot), until the
// ship is lost or the time is up; a lost run is then left for the menu as a player would leave
// it, so the next contract is chosen and its wait starts. Fresh records: nothing is saved.
#include <cstdint>
#include <memory>
#include <string>

namespace Korvel {

struct Content;

struct ExpeditionRunSettings {
  int expeditionId = 0;  // from 0
  uint64_t seed = 1;
  bool autoplay = true;
  double maxSimSeconds = 1800;  // a run still going then ends unfinished
};

struct ExpeditionRunResult {
  bool finished = false;  // the ship was lost before maxSimSeconds
  int waves = 0;          // waves completed
  int succeedWaveCount = 0;
  float scorePercentage = 0;
  float runSeconds = 0;
  int creditsEarned = 0;
  std::string contract;  // "Exploria FindProbe 300", or "" without one
  bool contractDone = false;
  int corporationPoints = 0;    // the player's, with the contract's corporation, after the run
  int contractWaitSeconds = 0;  // the wait before the next contract, after leaving
  int nextContractId = 0;
  double simSeconds = 0;
  double wallSeconds = 0;
};

struct ContractData;

// What the record says after a run of expedition `expeditionId` under `contract` was left: the
// contract's description, the player's points with its corporation, the next contract and its wait.
void ReadExpeditionOutcome(int expeditionId, const ContractData* contract, ExpeditionRunResult& result);

// False (with `error`) when the expedition does not exist.
bool RunHeadlessExpedition(std::shared_ptr<const Content> content, const ExpeditionRunSettings& settings,
                           ExpeditionRunResult& result, std::string& error);

// {"expedition": N (from 1), "seed", "result": "defeat"|"unfinished", "waves", "succeedWaveCount",
// "scorePercentage", "runSeconds", "creditsEarned", "contract", "contractDone", "corporationPoints",
// "simSeconds", "wallSeconds", then "contractWaitSeconds" and "nextContractId"}.
std::string ExpeditionResultJson(const ExpeditionRunResult& result, int expeditionId, uint64_t seed);

}  // namespace Korvel
