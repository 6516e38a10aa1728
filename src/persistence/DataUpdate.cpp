/*
 * Brings loaded records into line with the current catalogs. Lists are filled first, because the
 * unlocking, the id assignment and the version step all index into them.
 */
#include "persistence/DataUpdate.h"

namespace Korvel {

void DataUpdate::Update(PlayerData& data, const RecordCatalogs& catalogs) {
  // The content check makes sure both catalogs hold an entry 0 to unlock.
  FillList(data.levelDatas, catalogs.levelDatas.size());
  if (!data.levelDatas.empty()) data.levelDatas[0].unlocked = true;
  FillList(data.achievementDatas, catalogs.achievementCount);
  FillList(data.expeditionDatas, catalogs.expeditionCount);
  if (catalogs.loadExpeditionContractsTime) catalogs.loadExpeditionContractsTime();
  if (!data.expeditionDatas.empty()) data.expeditionDatas[0].unlocked = true;
  FillList(data.corporationDatas, catalogs.corporationCount);
  VersionUpdate(data, catalogs);
}

void DataUpdate::VersionUpdate(PlayerData& data, const RecordCatalogs& catalogs) {
  const int version = catalogs.playerDataVersion;
  // Makes the score adjustment run once per version, since the new version is stored in the record
  // itself.
  if (data.version >= version) return;
  data.version = version;
  for (size_t i = 0; i < data.levelDatas.size() && i < catalogs.levelDatas.size(); ++i) {
    PlayerData::PlayerLevelData& entry = data.levelDatas[i];
    if (!entry.completed) continue;
    const int target = catalogs.levelDatas[i]->levelScore;
    // With a levelScore of 500, a best score of 800 becomes 500 with three stars.
    if (target < entry.highScore) {
      entry.highScore = target;
      entry.stars = 3;
    }
    // The opposite case: three stars with a best score of 300 is raised to 500.
    if (entry.stars == 3 && entry.highScore < target) entry.highScore = target;
  }
}

void DataUpdate::Update(ShopUData& data, const RecordCatalogs& catalogs) {
  const std::vector<int>& ids = catalogs.turretSkinIds;
  FillList(data.turretSkins, ids.size());
  // In range because the fill above made the list at least as long as ids.
  for (size_t i = 0; i < ids.size(); ++i) data.turretSkins[i].id = ids[i];
  if (!data.turretSkins.empty() && !data.turretSkins[0].purchased) {
    data.turretSkins[0].purchased = true;
    data.turretSkinIDSelected = data.turretSkins[0].id;
  }
}

}  // namespace Korvel
