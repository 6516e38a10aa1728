/*
 * Turns the bytes of a save into readable JSON text. FromBytes tells the settings text from a
 * binary stream by its first meaningful byte, and a shop record from a player record by the class
 * of the graph's root, then maps the bytes to the game's own type. The ToJson overload for that
 * type lists its members in a fixed order, and ToText prints the result with its own float and
 * string rules. Dump runs the whole chain, so what it shows is the record as the mappings read it:
 * members they ignore do not appear.
 */
#include "persistence/SaveFileDump.h"

#include <cmath>
#include <cstdio>

#include "engine/serial/JsonFloat.h"
#include "engine/serial/NrbfReader.h"
#include "engine/ui/Utf8.h"
#include "persistence/DataSaver_JSON.h"
#include "persistence/GameSettingsJson.h"
#include "persistence/PlayerDataGraph.h"
#include "persistence/ShopUDataGraph.h"

namespace Korvel {
namespace {
using engine::serial::FloatForJson;
using nlohmann::ordered_json;

ordered_json Time(const engine::DateTime& t) {
  // Holds "0x", 16 hex digits and the terminator, 19 characters in all. The zero padding keeps the
  // width the same for every time.
  char raw[24];
  std::snprintf(raw, sizeof raw, "0x%016llX", static_cast<unsigned long long>(t.Raw()));
  ordered_json j;
  j["iso"] = t.ToIsoText();
  j["ticks"] = t.Ticks();
  j["kind"] = t.KindName();
  j["raw"] = raw;
  return j;
}

// The text as valid UTF-8: each byte that is not part of a well-formed character becomes U+FFFD.
std::string ValidUtf8(const std::string& text) { return engine::ui::EncodeUtf8(engine::ui::DecodeUtf8(text)); }

template <class T, class Fields>
ordered_json Entries(const engine::List<T>& list, Fields fields) {
  // Made an array explicitly, because a default JSON value is null and an empty list would then
  // print as null instead of [].
  ordered_json a = ordered_json::array();
  for (const T& e : list) a.push_back(fields(e));
  return a;
}
}  // namespace

// `notes` may be null, in which case a repaired name is still shown repaired but nothing is
// reported. Keys that begin with a dollar sign are added by the dump and are not members of the
// record.
ordered_json SaveFileDump::ToJson(const PlayerData& d, bool withCapacity, std::vector<std::string>* notes) {
  ordered_json j;
  j["$type"] = PlayerDataGraph::kClassName;
  j["dataInitialized"] = d.dataInitialized;
  j["isRegistered"] = d.isRegistered;
  j["firstLaunch"] = d.firstLaunch;
  if (d.playerName) {
    // The game keeps the name's bytes as they are; JSON text must be UTF-8.
    std::string shown = ValidUtf8(*d.playerName);
    // The comparison is how a repair is detected. The bytes 41 FF come back as 41 EF BF BD and
    // give a note, while a name that properly contains U+FFFD comes back unchanged and gives none.
    if (shown != *d.playerName && notes)
      notes->push_back("playerName is not valid UTF-8: its broken bytes are shown as U+FFFD");
    j["playerName"] = std::move(shown);
  } else {
    // Keeps a missing name apart from an empty one, which prints as "".
    j["playerName"] = nullptr;
  }
  j["credits"] = d.credits;
  j["version"] = d.version;
  j["lastSessionTime"] = Time(d.lastSessionTime);
  j["levelDatas"] = Entries(d.levelDatas, [](auto& e) {
    return ordered_json{
        {"unlocked", e.unlocked}, {"completed", e.completed}, {"highScore", e.highScore}, {"stars", e.stars}};
  });
  j["achievementDatas"] = Entries(d.achievementDatas, [](auto& e) {
    return ordered_json{{"id", e.id}, {"progress", FloatForJson(e.progress)}, {"unlocked", e.unlocked}};
  });
  j["expeditionDatas"] = Entries(d.expeditionDatas, [](auto& e) {
    return ordered_json{{"id", e.id},
                        {"unlocked", e.unlocked},
                        {"bestTime", FloatForJson(e.bestTime)},
                        {"scorePercentage", FloatForJson(e.scorePercentage)},
                        {"contractTime", e.contractTime},
                        {"contractId", e.contractId}};
  });
  j["corporationDatas"] = Entries(d.corporationDatas, [](auto& e) {
    return ordered_json{{"corporationPoints", e.corporationPoints}};
  });
  // Capacity is the room a list has reserved, which can exceed its number of entries. It does not
  // show in the arrays above, so it is given separately on request.
  if (withCapacity)
    j["$capacity"] = ordered_json{{"levelDatas", d.levelDatas.Capacity()},
                                  {"achievementDatas", d.achievementDatas.Capacity()},
                                  {"expeditionDatas", d.expeditionDatas.Capacity()},
                                  {"corporationDatas", d.corporationDatas.Capacity()}};
  return j;
}

ordered_json SaveFileDump::ToJson(const ShopUData& d, bool withCapacity) {
  ordered_json j;
  j["$type"] = ShopUDataGraph::kClassName;
  j["fuelUnit"] = d.fuelUnit;
  j["turretSkins"] = Entries(d.turretSkins, [](auto& e) {
    return ordered_json{{"id", e.id}, {"purchased", e.purchased}};
  });
  j["turretSkinIDSelected"] = d.turretSkinIDSelected;
  j["hasOpenShop"] = d.hasOpenShop;
  if (withCapacity) j["$capacity"] = ordered_json{{"turretSkins", d.turretSkins.Capacity()}};
  return j;
}

ordered_json SaveFileDump::ToJson(const GameSettings& s) {
  ordered_json j;
  j["$type"] = "Korvel.GameSettings";
  // Kept in a named variable because items() only refers to the object it walks, and a temporary
  // could be gone before the loop runs. Copying key by key puts $type first, as ordered_json keeps
  // insertion order.
  const ordered_json fields = GameSettingsJson::ToJson(s);
  for (const auto& [key, value] : fields.items()) j[key] = value;
  return j;
}

namespace {
// An MS-NRBF stream starts with its header record (type 0); the settings file is a JSON object.
bool IsJsonText(std::span<const uint8_t> bytes) {
  // Skips the four whitespace characters JSON allows and lets the first other byte decide. A
  // binary stream starts with byte 0 and is turned down at once. Empty or blank input gives false
  // too, so it goes to the binary reader.
  for (uint8_t b : bytes) {
    if (b == ' ' || b == '\t' || b == '\r' || b == '\n') continue;
    return b == '{';
  }
  return false;
}
}  // namespace

// `out` is assigned only once a record has been read completely. Only the player record can add
// notes, so the other two paths leave `notes` alone.
bool SaveFileDump::FromBytes(std::span<const uint8_t> bytes, bool withCapacity, ordered_json& out, std::string& error,
                             std::vector<std::string>* notes) {
  if (IsJsonText(bytes)) {
    // Read as the game reads it (7-bit ASCII, any other byte as '?').
    GameSettings settings;
    // Checked before parsing, so oversized text costs no parsing work. A text of exactly the limit
    // is still accepted.
    if (bytes.size() > DataSaver_JSON::kMaxFileBytes) {
      error = "the settings text is larger than " + std::to_string(DataSaver_JSON::kMaxFileBytes) + " bytes";
      return false;
    }
    if (!DataSaver_JSON::Parse(bytes, settings, error)) return false;
    out = ToJson(settings);
    return true;
  }
  engine::serial::Graph graph;
  if (!engine::serial::NrbfReader::Read(bytes, graph, error)) return false;
  const engine::serial::Object* root = graph.Root();
  // The root must exist and be a class object before its layout is looked up. Any root that is not
  // the shop's, even an absent one, goes on to the player mapping, which reports the mismatch as
  // its error.
  bool isShop = root && root->kind == engine::serial::Object::Kind::Class &&
                graph.LayoutOf(*root).name == ShopUDataGraph::kClassName;
  if (isShop) {
    ShopUData shop;
    if (!ShopUDataGraph::FromGraph(graph, shop, error)) return false;
    out = ToJson(shop, withCapacity);
    return true;
  }
  PlayerData player;
  if (!PlayerDataGraph::FromGraph(graph, player, error)) return false;
  out = ToJson(player, withCapacity, notes);
  return true;
}

// `text` changes only on success. `notes` is added to and not emptied, so a caller that reuses it
// must clear it.
bool SaveFileDump::Dump(std::span<const uint8_t> bytes, bool withCapacity, std::string& text,
                        std::vector<std::string>& notes, std::string& error) {
  ordered_json json;
  if (!FromBytes(bytes, withCapacity, json, error, &notes)) return false;
  text = ToText(json);
  return true;
}

namespace {

// A JSON string as it is printed. Strings are valid UTF-8 by now (ToJson sees to it; replacing
// is the last resort). The JSON writer escapes the C0 controls; DEL and the C1 controls
// (U+0080 to U+009F, which some terminals act on) are escaped here too, so a dump never drives
// the terminal it is printed on.
std::string QuotedString(const ordered_json& j) {
  // The indent of -1 keeps the string on one line, and the false leaves characters beyond ASCII as
  // they are instead of escaping them.
  const std::string dumped = j.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
  std::string out;
  out.reserve(dumped.size());
  char escaped[8];
  for (size_t i = 0; i < dumped.size(); ++i) {
    const auto b = uint8_t(dumped[i]);
    if (b == 0x7F) {
      out += "\\u007f";
    } else if (b == 0xC2 && i + 1 < dumped.size() && uint8_t(dumped[i + 1]) >= 0x80 && uint8_t(dumped[i + 1]) <= 0x9F) {
      std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(uint8_t(dumped[++i])));
      out += escaped;
    } else {
      out += char(b);
    }
  }
  return out;
}

// Writes one value at the current position and calls itself for nested ones. The caller has
// already written the indent or the key before it, so only the lines inside a container are
// indented here. Empty containers fall through to the last branch and print as {} or [].
void AppendText(const ordered_json& j, int depth, std::string& out) {
  // Two spaces a level: at depth 1 the members are indented by four and the closing bracket by
  // two, in line with the key that opened it.
  const std::string indent(static_cast<size_t>(depth + 1) * 2, ' ');
  const std::string closing(static_cast<size_t>(depth) * 2, ' ');
  if (j.is_object() && !j.empty()) {
    out += "{\n";
    size_t i = 0;
    for (const auto& [key, value] : j.items()) {
      out += indent + QuotedString(ordered_json(key)) + ": ";
      AppendText(value, depth + 1, out);
      // Counts the members written so far, so the last one gets no comma, which JSON would not
      // allow.
      out += ++i < j.size() ? ",\n" : "\n";
    }
    out += closing + "}";
  } else if (j.is_array() && !j.empty()) {
    out += "[\n";
    for (size_t i = 0; i < j.size(); ++i) {
      out += indent;
      AppendText(j[i], depth + 1, out);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += closing + "]";
  } else if (j.is_number_float() && std::isfinite(j.get<double>())) {
    // Narrowed first so that the text is that of a float: 0.1f widened to double is
    // 0.10000000149011612. The values must therefore fit a float, as the records' do.
    out += engine::serial::FloatText(static_cast<float>(j.get<double>()));
  } else if (j.is_string()) {
    out += QuotedString(j);
  } else {
    // Takes integers, booleans and null as well. A float value that is not finite also lands here,
    // and the JSON writer prints it as null.
    out += j.dump();
  }
}

}  // namespace

// The text ends at the closing bracket with no newline, so a caller that prints it must add one.
std::string SaveFileDump::ToText(const ordered_json& json) {
  std::string out;
  AppendText(json, 0, out);
  return out;
}

}  // namespace Korvel
