#pragma once
// A contract offered on an expedition: which corporation offers it, what it asks, what it pays and
// from which to which corporation points it is offered. The kind of target depends on the type:
// the collect and destroy types count to a score (ContractScoreData), ClearSector holds out for a
// time (ContractTimeData). Read-only at run time. Not to be confused with the per-type description
// of the contract-type catalog, ContractsData::ContractData.
#include "core/CatalogNames.h"

namespace Korvel {

struct ContractData {
  virtual ~ContractData() = default;

  CorporationName corporationName = CorporationName::Tekforce;
  ContractType contractType = ContractType::CollectAsteroid;
  int credits = 0;
  int corporationPoints = 0;
  int minCP = 0;
  int maxCP = 0;

  // The contract still pays corporation points to a player holding playerCP.
  bool CanPlayerGetCP(int playerCP) const { return playerCP < maxCP; }
  bool IsContractAccessible(int playerCP) const { return playerCP >= minCP; }
  // The target kind a contract type takes.
  static bool UsesTime(ContractType type) { return type == ContractType::ClearSector; }
};

struct ContractScoreData : ContractData {
  int score = 0;  // the count to reach
};

struct ContractTimeData : ContractData {
  float time = 0;  // seconds to hold out
};

}  // namespace Korvel
