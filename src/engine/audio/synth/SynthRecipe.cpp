/*
 * Checks a JSON catalog and turns it into recipes, gathering all its problems in one list instead
 * of stopping at the first. ParseSoundCatalog hands each named entry to ParseSound or ParseMusic
 * with a Reader of its own; the Reader appends to the shared list and remembers in `ok` whether
 * this entry failed. Only entries whose Reader is still ok reach the catalog. Fields that are
 * absent keep the defaults of the recipe types.
 */
#include "engine/audio/synth/SynthRecipe.h"

#include <cstdio>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace engine::synth {
namespace {

using nlohmann::json;

// Collects the problems of one recipe under its JSON path.
struct Reader {
  // Shared by all readers of one parse, while `ok` belongs to a single reader; that is what lets
  // one entry fail without its neighbours.
  std::vector<std::string>& problems;
  bool ok = true;

  void Problem(const std::string& path, const std::string& what) {
    problems.push_back(path + ": " + what);
    ok = false;
  }

  // Every field of `obj` must be one of `known`: a misspelt field would otherwise be ignored
  // without a word and the sound come out wrong.
  void OnlyFields(const json& obj, const std::string& path, std::initializer_list<const char*> known) {
    // Needs an object, so callers check the type first. Inside an entry an unknown field costs the
    // whole entry, because Problem clears `ok`.
    for (auto& [key, value] : obj.items()) {
      bool found = false;
      for (const char* k : known) found = found || key == k;
      if (!found) Problem(path + "/" + key, "unknown field");
    }
  }

  static std::string Format(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
  }

  // An optional number within [lo, hi] (a whole number when `whole`).
  template <typename T>
  void Number(const json& obj, const char* key, double lo, double hi, T& out, const std::string& path,
              bool whole = false) {
    // An absent field is no problem: `out` keeps the default it came with.
    if (!obj.contains(key)) return;
    const json& v = obj[key];
    // The order of the tests matters. Reading a string as a number would throw, so the type comes
    // first, and the range is checked before the conversion to int64_t, which must be able to hold
    // the value. For whole numbers 4.0 passes, but 2.5 becomes 2 and no longer matches.
    const bool fits = v.is_number() && v.get<double>() >= lo && v.get<double>() <= hi &&
                      (!whole || v.get<double>() == double(int64_t(v.get<double>())));
    if (!fits) {
      Problem(path + "/" + key, std::string("must be ") + (whole ? "a whole number" : "a number") + " from " +
                                    Format(lo) + " to " + Format(hi) + ", not " + v.dump());
      return;
    }
    out = static_cast<T>(v.get<double>());
  }
};

void ParseLayer(const json& j, Layer& l, const std::string& path, Reader& r) {
  if (!j.is_object()) return r.Problem(path, "a layer must be an object");
  r.OnlyFields(j, path, {"wave", "freq", "to", "start", "length", "attack", "decay", "release", "gain", "lowpass"});
  static const std::map<std::string, Wave> waves = {{"sine", Wave::Sine},
                                                    {"triangle", Wave::Triangle},
                                                    {"square", Wave::Square},
                                                    {"saw", Wave::Saw},
                                                    {"noise", Wave::Noise}};
  if (j.contains("wave")) {
    // The type is checked before the lookup, so a number here is reported as a problem rather than
    // thrown as an exception.
    auto it = j["wave"].is_string() ? waves.find(j["wave"].get<std::string>()) : waves.end();
    if (it == waves.end())
      r.Problem(path + "/wave",
                "must be \"sine\", \"triangle\", \"square\", \"saw\" or \"noise\", not " + j["wave"].dump());
    else
      l.wave = it->second;
  }
  r.Number(j, "freq", 0, 20000, l.freq, path);
  r.Number(j, "to", 0, 20000, l.to, path);
  r.Number(j, "start", 0, 30, l.start, path);
  r.Number(j, "length", 0.001, 30, l.length, path);
  r.Number(j, "attack", 0, 10, l.attack, path);
  r.Number(j, "decay", 0, 30, l.decay, path);
  r.Number(j, "release", 0, 10, l.release, path);
  r.Number(j, "gain", 0, 1, l.gain, path);
  r.Number(j, "lowpass", 0, 20000, l.lowpass, path);
}

void ParseSound(const json& j, SoundRecipe& s, const std::string& path, Reader& r) {
  if (!j.is_object()) return r.Problem(path, "a sound must be an object");
  r.OnlyFields(j, path, {"layers", "variants", "spread", "length"});
  // Returns at once, so the sound's other values are not checked until it has layers.
  if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty())
    return r.Problem(path + "/layers", "must be a non-empty list of layers");
  for (size_t i = 0; i < j["layers"].size(); ++i) {
    Layer l;
    ParseLayer(j["layers"][i], l, path + "/layers/" + std::to_string(i), r);
    // A faulty layer is added as well; it does no harm to the catalog, as the whole sound is
    // dropped once `ok` is false. Going on lets the problems of later layers be reported in the
    // same run.
    s.layers.push_back(l);
  }
  // The lower limit of 1 matters to SoundBank, which creates one clip per variant.
  r.Number(j, "variants", 1, 4, s.variants, path, true);
  r.Number(j, "spread", 0, 12, s.spread, path);
  r.Number(j, "length", 0, 30, s.length, path);
}

void ParseMusic(const json& j, MusicRecipe& m, const std::string& path, Reader& r) {
  if (!j.is_object()) return r.Problem(path, "a music track must be an object");
  r.OnlyFields(j, path, {"bpm", "bars", "root", "scale", "chords", "pad", "arp", "lead", "bass", "drums", "seed"});
  r.Number(j, "bpm", 30, 240, m.bpm, path);
  r.Number(j, "bars", 1, 256, m.bars, path, true);
  r.Number(j, "root", 24, 84, m.root, path, true);
  r.Number(j, "pad", 0, 1, m.pad, path);
  r.Number(j, "arp", 0, 1, m.arp, path);
  r.Number(j, "lead", 0, 1, m.lead, path);
  r.Number(j, "bass", 0, 1, m.bass, path);
  r.Number(j, "drums", 0, 1, m.drums, path);
  // The upper limit is the largest uint32_t, which a double holds exactly, so the cast cannot
  // overflow.
  r.Number(j, "seed", 0, 4294967295.0, m.seed, path, true);
  if (j.contains("scale")) {
    const json& s = j["scale"];
    if (!s.is_string() || (s != "minor" && s != "dorian" && s != "major"))
      r.Problem(path + "/scale", "must be \"minor\", \"dorian\" or \"major\", not " + s.dump());
    else
      m.scale = s.get<std::string>();
  }
  if (j.contains("chords")) {
    const json& c = j["chords"];
    // The default chord must go first, or the authored list would be added after it.
    m.chords.clear();
    // Anything but a list is treated as an empty one here and reported below.
    for (const json& d : c.is_array() ? c : json::array())
      if (d.is_number_integer() && d.get<int>() >= 0 && d.get<int>() < 7) m.chords.push_back(d.get<int>());
    // Rejected entries show up as a difference in size: [0, 3, 9] keeps two of three. Unlike the
    // whole numbers read by Number, a degree written 3.0 is refused, since JSON parses it as a
    // float.
    if (!c.is_array() || c.empty() || m.chords.size() != c.size())
      r.Problem(path + "/chords", "must be a list of scale degrees 0 to 6, not " + c.dump());
  }
}

}  // namespace

SoundCatalog ParseSoundCatalog(const json& doc, std::vector<std::string>& problems) {
  SoundCatalog cat;
  // The `ok` of this reader is not consulted: a bad sample rate is reported, its default stays,
  // and the sections are still read.
  Reader top{problems};
  if (!doc.is_object()) {
    top.Problem("/", "the sound catalog must be a JSON object");
    return cat;
  }
  // The empty path makes top-level fields come out as "/sampleRate".
  top.OnlyFields(doc, "", {"sampleRate", "musicSampleRate", "sounds", "music"});
  top.Number(doc, "sampleRate", 8000, 48000, cat.sampleRate, "", true);
  top.Number(doc, "musicSampleRate", 8000, 48000, cat.musicSampleRate, "", true);
  // Each section is an object of named entries; a faulty entry is left out, the rest kept.
  auto section = [&](const char* key, auto& into, auto parse) {
    if (!doc.contains(key)) return;
    if (!doc[key].is_object()) return top.Problem(std::string("/") + key, "must be an object of named entries");
    for (auto& [name, j] : doc[key].items()) {
      // The recipe type follows from the map passed in, so one lambda serves both sounds and
      // music. It starts from the defaults for each entry.
      typename std::remove_reference_t<decltype(into)>::mapped_type recipe;
      Reader r{problems};
      parse(j, recipe, std::string("/") + key + "/" + name, r);
      if (r.ok) into[name] = recipe;
    }
  };
  section("sounds", cat.sounds, ParseSound);
  section("music", cat.music, ParseMusic);
  return cat;
}

}  // namespace engine::synth
