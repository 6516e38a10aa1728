#pragma once
// Builds a key -> record lookup from a catalog array, in array order. A key given twice is an
// authoring error: it is logged and the building stops there (the lookup keeps what came before).
#include <map>
#include <string>
#include <vector>

#include "core/EnumText.h"
#include "engine/log/Log.h"

namespace Korvel {

template <class Key, class Record, class KeyOf>
bool BuildCatalogLookup(const std::vector<Record>& records, KeyOf keyOf, std::map<Key, const Record*>& out,
                        const char* catalogName) {
  for (const Record& r : records) {
    Key key = keyOf(r);
    if (!out.emplace(key, &r).second) {
      engine::log::Error(catalogName, ": the key ", EnumName(key), " appears twice; the entries after it are ignored");
      return false;
    }
  }
  return true;
}

}  // namespace Korvel
