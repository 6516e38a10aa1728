#pragma once
// The record upkeep, run on the records right after they are loaded (or made fresh):
//
// player record: every list grown to its catalog's length (entries are appended, never removed:
// a record from a larger catalog keeps its extra entries), mission 0 and expedition 0 unlocked,
// the contract waiting times aged, then the version update;
// shop record: the skin list grown to the catalog, each entry given its skin's id, and skin 0
// owned, and then worn, if it was not owned (a player who wears another skin keeps it).
//
// Version update: when the record's version is below the catalog's playerDataVersion, it is
// raised to it, and every completed mission (within the catalog) whose best score is above the
// mission's levelScore, or that has three stars, gets highScore = levelScore and three stars.
#include "core/PlayerData.h"
#include "core/ShopUData.h"
#include "engine/collections/List.h"
#include "persistence/RecordCatalogs.h"

namespace Korvel {

class DataUpdate {
 public:
  static void Update(PlayerData& data, const RecordCatalogs& catalogs);
  static void Update(ShopUData& data, const RecordCatalogs& catalogs);

 private:
  template <class T>
  static void FillList(engine::List<T>& list, size_t fillValue) {
    while (list.size() < fillValue) list.Add(T());
  }
  static void VersionUpdate(PlayerData& data, const RecordCatalogs& catalogs);
};

}  // namespace Korvel
