#pragma once
// The texts of a content folder's files, by name relative to the folder ("game.json",
// "missions/mission01.json"), so the loader can read content from memory as well as from disk.
// A file that is there but could not be read has no text: its problem was reported by whoever
// tried to read it.
#include <map>
#include <optional>
#include <string>

namespace Korvel {

using ContentFiles = std::map<std::string, std::optional<std::string>>;

}  // namespace Korvel
