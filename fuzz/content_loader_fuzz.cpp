// libFuzzer target for the content loader, from memory: the input replaces one mission file or
// game.json (or both) of the shipped content, and goes through the loader and the score check.
// Input: the text of missions/mission01.json; if it holds a NUL byte, the part before the first
// NUL is game.json and the part after it the mission file.
//
// Whatever the input, the loader must answer in bounded time and memory, say why it refuses (one
// readable line a problem), and accept only content whose numbers are finite and in range.
//
// The shipped content (every catalog and mission) is read and checked once, at start; each run
// then reads only the fuzzed files against it (ContentLoader::LoadChanged, whose problems are
// those of a whole load of the folder so changed: ContentLoaderTest holds it to that), and
// applies again every rule between the missions and the catalogs.
//
// Built with KORVEL_CONTENT_DIR set to the shipped content folder. It needs only the content
// loader's sources and the engine library, e.g.
//   clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -g -O2 -I src \
//     -DKORVEL_CONTENT_DIR="\"$PWD/content\"" fuzz/content_loader_fuzz.cpp src/core/content/*.cpp \
//     BUILD/libkorvel_engine.a -lpthread -o content_loader_fuzz
// (the engine library built with clang and -fsanitize=fuzzer-no-link,address,undefined).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/content/ContentLimits.h"
#include "core/content/ContentLoader.h"
#include "core/content/MissionScores.h"

#ifndef KORVEL_CONTENT_DIR
#error "build with -DKORVEL_CONTENT_DIR=\"…/content\""
#endif

namespace {
constexpr const char* kFuzzedMission = "missions/mission01.json";

const Korvel::Content& Shipped() {
  static const Korvel::Content content = [] {
    Korvel::ContentProblems problems;
    Korvel::Content read;
    // A target that starts from broken content would find nothing worth knowing.
    Korvel::ContentLoader::Check(KORVEL_CONTENT_DIR, read, problems);
    for (const std::string& line : problems.Lines()) std::fprintf(stderr, "content_loader_fuzz: %s\n", line.c_str());
    if (!problems.empty()) std::abort();
    return read;
  }();
  return content;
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
  Shipped();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t nul = input.find('\0');
  Korvel::ContentFiles changed;
  if (nul != std::string::npos) changed[Korvel::ContentLoader::kGameFile] = input.substr(0, nul);
  changed[kFuzzedMission] = nul == std::string::npos ? input : input.substr(nul + 1);

  Korvel::Content content;
  Korvel::ContentProblems problems;
  const bool ok = Korvel::ContentLoader::LoadChanged(Shipped(), changed, content, problems);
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
