/*
 * Turns headless mission runs into printed benchmark figures, in two independent halves. One adds
 * up simulated time, wall time and frames over the runs handed to it and prints their ratios. The
 * other scans the content for the wave with the most pieces, plays it from its own checkpoint with
 * and without visuals, and collects a sample per busy frame through an observer callback. Those
 * samples are reduced to averages and percentiles only after the run, because the busy threshold
 * depends on the run's peak.
 */
#include "app/AutopilotBench.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/GamePool.h"
#include "core/content/Content.h"
#include "engine/app/App.h"
#include "mission/GameController.h"
#include "mission/WaveController.h"
#include "obstacles/Obstacle.h"
#include "obstacles/ObstacleManager.h"
#include "scenes/MissionRun.h"
#include "services/SoundManager.h"

namespace korvel_app {

void MissionSpeed::Add(const Korvel::MissionRunResult& result) {
  sim_ += result.simSeconds;
  wall_ += result.wallSeconds;
  frames_ += result.frames;
  ++runs_;
}

// Works from the totals, so a long run weighs more than a short one: 180 s simulated in 0.09 s of
// wall time gives 2000x. levelID counts from zero and is printed from one.
void MissionSpeed::Print(int levelID) const {
  // Without a run or any wall time there is no ratio to form, so nothing is printed.
  if (runs_ == 0 || wall_ <= 0) return;
  const double factor = sim_ / wall_;
  std::printf(
      "bench: mission %d, %d run(s): %.1f s simulated in %.1f ms of wall time = %.0fx real time "
      "(%.2f us a frame; goal 2000x)\n",
      levelID + 1, runs_, sim_, wall_ * 1000, factor, wall_ * 1e6 / double(std::max(1LL, frames_)));
}

namespace {

// A levelID of -1 means that no wave with pieces was found.
struct BusiestWave {
  int levelID = -1;
  int wave = -1;
  int pieces = 0;  // obstacles and debris pieces the wave can put into play
};

// Estimates from the catalog alone, without playing. A group of 10 obstacles whose debris kind has
// 3 pieces counts 10 * (1 + 3) = 40.
BusiestWave FindBusiestWave(const Korvel::Content& content) {
  BusiestWave best;
  for (const auto& level : content.levelDatas) {
    for (size_t w = 0; w < level->waveDatas.size(); ++w) {
      int pieces = 0;
      for (const Korvel::ObstacleProperty& group : level->waveDatas[w].obstacles) {
        // The obstacle itself counts as one. A name absent from the catalog, or a kind without
        // debris, stays at one, and debris of debris is not followed.
        int each = 1;
        auto kind = content.obstacleScores.find(group.obstacleName);
        if (kind != content.obstacleScores.end() && kind->second.debrisName) {
          auto debris = content.obstacleScores.find(*kind->second.debrisName);
          if (debris != content.obstacleScores.end()) each += debris->second.debrisPieces;
        }
        pieces += group.number * each;
      }
      // Strictly greater, so the earliest of equally busy waves wins and a wave of no pieces is
      // not chosen.
      if (pieces > best.pieces) best = {level->levelID, int(w), pieces};
    }
  }
  return best;
}

// Counts the active instances over all the pools of a map. Empty references and inactive instances
// are passed over.
template <class Pools>
int LiveIn(Pools& pools) {
  int n = 0;
  for (auto& [name, pool] : pools)
    for (const auto& ref : pool.Instances())
      if (ref && ref->activeSelf()) ++n;
  return n;
}

}  // namespace

namespace {
void MeasureWave(std::shared_ptr<const Korvel::Content> content, unsigned long long seed, const BusiestWave& busiest,
                 bool visuals) {
  struct Sample {
    double seconds;
    int live;
  };
  std::vector<Sample> samples;
  int peakObstacles = 0, peakBullets = 0, peakEffects = 0;
  // The weapons the autopilot used in the wave: launch sounds counted from its first frame.
  int beamsBefore = -1, missilesBefore = -1, beams = 0, missiles = 0;
  // Captures the locals above by reference, so they must outlive the run. The singletons are
  // looked up again on each call and may be null.
  auto observe = [&](engine::App&, double frameSeconds) {
    const Korvel::GameController* game = Korvel::GameController::instance();
    const Korvel::WaveController* waves = game ? game->_WaveController() : nullptr;
    Korvel::ObstacleManager* obstacles = Korvel::ObstacleManager::instance();
    Korvel::GamePool* pool = Korvel::GamePool::instance();
    // Frames of other waves, or with no obstacles in play, are dropped so that idle time does not
    // lower the averages.
    if (!waves || !obstacles || !pool || waves->CurrentWave() != busiest.wave || obstacles->NoObstacles()) return;
    const int live = int(obstacles->Obstacles().size());
    peakObstacles = std::max(peakObstacles, live);
    peakBullets = std::max(peakBullets, LiveIn(pool->projectilePool));
    peakEffects = std::max(peakEffects, LiveIn(pool->vfxPool) + LiveIn(pool->effectPool));
    samples.push_back({frameSeconds, live});
    const int beamCount = Korvel::SoundManager::PlayCount("laser_beam");
    const int missileCount = Korvel::SoundManager::PlayCount("missile_launch");
    // The play counts are running totals, so the first sampled frame sets the baseline: 12 beams
    // then and 15 later mean 3 fired. The -1 marks a baseline not yet taken.
    if (beamsBefore < 0) {
      beamsBefore = beamCount;
      missilesBefore = missileCount;
    }
    beams = beamCount - beamsBefore;
    missiles = missileCount - missilesBefore;
  };
  Korvel::MissionRunSettings settings;
  settings.levelID = busiest.levelID;
  settings.seed = seed;
  settings.startCheckpoint = busiest.wave;
  settings.visuals = visuals;
  Korvel::MissionRunResult result;
  std::string error;
  Korvel::RunHeadlessMission(content, settings, result, error, observe);
  // Also protects the code below: with no samples the means would divide by zero and sorted.size()
  // - 1 would wrap round.
  if (samples.empty()) {
    std::printf("bench: busiest wave (mission %d, wave %d): no frame with obstacles was seen\n", busiest.levelID + 1,
                busiest.wave + 1);
    return;
  }
  double total = 0, busyTotal = 0, worst = 0;
  int busyFrames = 0;
  for (const Sample& s : samples) {
    total += s.seconds;
    worst = std::max(worst, s.seconds);
    // Integer form of live >= 3/4 of the peak: with a peak of 10, 8 obstacles pass (32 >= 30) and
    // 7 do not (28). This needs the final peak, hence a second pass over the samples.
    if (4 * s.live >= 3 * peakObstacles) {
      busyTotal += s.seconds;
      ++busyFrames;
    }
  }
  std::vector<double> sorted;
  for (const Sample& s : samples) sorted.push_back(s.seconds);
  std::sort(sorted.begin(), sorted.end());
  // With 200 samples this picks index 198, and with a single one index 0. The min keeps the index
  // inside the vector.
  const double p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
  std::printf(
      "bench: busiest wave = mission %d wave %d (%d obstacles and pieces), %s: %zu frames in play, peak "
      "%d obstacles, %d bullets, %d effects live; %d beams and %d missiles fired\n",
      busiest.levelID + 1, busiest.wave + 1, busiest.pieces, visuals ? "with models and emitters" : "headless",
      samples.size(), peakObstacles, peakBullets, peakEffects, beams, missiles);
  std::printf(
      "bench: busiest wave frame cost (%s): mean %.3f ms, at >= 3/4 of the peak %.3f ms (%d frames), p99 %.3f ms, "
      "worst %.3f ms (goal 0.8 ms)\n",
      visuals ? "with models and emitters" : "headless", total / double(samples.size()) * 1000,
      busyFrames ? busyTotal / busyFrames * 1000 : 0.0, busyFrames, p99 * 1000, worst * 1000);
}
}  // namespace

// Prints nothing when the content has no wave with pieces.
void PrintBusiestWaveBench(std::shared_ptr<const Korvel::Content> content, unsigned long long seed) {
  const BusiestWave busiest = FindBusiestWave(*content);
  if (busiest.levelID < 0) return;
  // Once as the headless runs play it, once with every model and particle emitter of a window
  // (the emitters simulate; nothing is drawn).
  for (bool visuals : {false, true}) MeasureWave(content, seed, busiest, visuals);
}

}  // namespace korvel_app
