// libFuzzer target for the content loader, from memory: the input replaces one mission file or
// game.json (or both) in a copy of the shipped content, and goes through the whole loader and the
// score check. Input: the text of missions/mission01.json; if it holds a NUL byte, the part
// before the first NUL is game.json and the part after it the mission file.
//
// Whatever the input, the loader must answer in bounded time and memory, say why it refuses (one
// readable line a problem), and accept only content whose numbers are finite and in range.
//
// Built with KORVEL_CONTENT_DIR set to the shipped content folder (read once, before fuzzing).
// It needs only the content loader's sources and the engine library, e.g.
//   clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -g -O2 -I src \
//     -DKORVEL_CONTENT_DIR="\"$PWD/content\"" fuzz/content_loader_fuzz.cpp src/core/content/*.cpp \
//     BUILD/libkorvel_engine.a -lpthread -o content_loader_fuzz
// (the engine library built with clang and -fsanitize=fuzzer-no-link,address,undefined).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "core/content/ContentLimits.h"
#include "core/content/ContentLoader.h"
#include "core/content/MissionScores.h"

#ifndef KORVEL_CONTENT_DIR
#error "build with -DKORVEL_CONTENT_DIR=\"…/content\""
#endif

namespace {
// The shipped content, cut down to what the fuzzed files meet: two missions are enough for the
// rules between missions (ids, gaps, unlock conditions), and the sound catalog, the largest text
// and untouched by the input, is left empty. Each run then reads a sixth of the whole catalog.
// The expeditions' unlock conditions name later missions: they are pointed at the two kept, so
// the references between the catalogs are still checked on every run.
Korvel::ContentFiles& Shipped() {
  static Korvel::ContentFiles files = [] {
    Korvel::ContentProblems problems;
    Korvel::ContentFiles read = Korvel::ContentLoader::ReadFolder(KORVEL_CONTENT_DIR, problems);
    for (auto it = read.begin(); it != read.end();)
      it = it->first.rfind("missions/", 0) == 0 && it->first > "missions/mission02.json" ? read.erase(it) : ++it;
    read[Korvel::ContentLoader::kSoundsFile] = "{}";
    auto& expeditionsText = read[Korvel::ContentLoader::kExpeditionsFile];
    nlohmann::ordered_json expeditions = nlohmann::ordered_json::parse(*expeditionsText);
    for (auto& expedition : expeditions["expeditionDatas"])
      for (auto& condition : expedition["unlockLevelDatas"])
        if (condition["levelType"] == "Mission") condition["levelId"] = std::min(condition["levelId"].get<int>(), 1);
    expeditionsText = expeditions.dump();
    Korvel::Content content;
    // A target that starts from broken content would find nothing worth knowing.
    if (problems.empty()) Korvel::ContentLoader::LoadFiles(read, content, problems);
    for (const std::string& line : problems.Lines()) std::fprintf(stderr, "content_loader_fuzz: %s\n", line.c_str());
    if (!problems.empty()) std::abort();
    return read;
  }();
  return files;
}
const std::string& ShippedGame() {
  static const std::string text = *Shipped().at(Korvel::ContentLoader::kGameFile);
  return text;
}

void Require(bool ok) {
  if (!ok) std::abort();
}

bool Within(float v, Korvel::FloatRange r) { return std::isfinite(v) && v >= r.min && v <= r.max; }

// What the loader accepted is what play may rely on.
void CheckAccepted(const Korvel::Content& content) {
  namespace limits = Korvel::limits;
  for (const auto& level : content.levelDatas) {
    Require(Within(level->scoreRatio, limits::kScoreRatio));
    Require(level->firstStarPercentage <= level->secondStarPercentage);
    for (const Korvel::WaveData& wave : level->waveDatas) {
      Require(!wave.obstacles.empty());
      Require(Korvel::MissionScores::WaveYield(wave, content.obstacleScores) >= 0);
      for (const Korvel::ObstacleProperty& g : wave.obstacles) {
        Require(Within(g.delay, limits::kGroupDelay) && Within(g.spawnDelay, limits::kSpawnDelay));
        Require(Within(g.angle, limits::kAngle) && Within(g.speed, limits::kSpeed));
        Require(g.number >= limits::kGroupNumber.min && g.number <= limits::kGroupNumber.max);
        Require(Within(g.torque.x, limits::kTorque) && Within(g.torque.y, limits::kTorque) &&
                Within(g.torque.z, limits::kTorque));
        Require(!g.curve.empty());
        for (const engine::Keyframe& k : g.curve.keys())
          Require(Within(k.time, limits::kCurveTime) && Within(k.value, limits::kCurveValue) &&
                  !std::isnan(k.inTangent) && !std::isnan(k.outTangent));
        Require(std::isfinite(g.curve.Evaluate(0.5f * (g.curve.FirstKeyTime() + g.curve.LastKeyTime()))));
      }
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ShippedGame();  // before any run replaces it
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  Korvel::ContentFiles& files = Shipped();
  const size_t nul = input.find('\0');
  files[Korvel::ContentLoader::kGameFile] = nul == std::string::npos ? ShippedGame() : input.substr(0, nul);
  files["missions/mission01.json"] = nul == std::string::npos ? input : input.substr(nul + 1);

  Korvel::Content content;
  Korvel::ContentProblems problems;
  const bool ok = Korvel::ContentLoader::LoadFiles(files, content, problems);
  Require(ok == problems.empty());  // refused exactly when there is a reason, and accepted otherwise
  for (const std::string& line : problems.Lines()) {
    // "FILE: ..." with something said, on one line of reasonable length.
    Require(line.rfind("game.json: ", 0) == 0 || line.rfind("missions/", 0) == 0);
    Require(line.size() < 8192 && line.find('\n') == std::string::npos);
  }
  if (!ok) return 0;
  CheckAccepted(content);
  Korvel::ContentProblems scores;
  Korvel::MissionScores::Check(content, scores);
  return 0;
}
