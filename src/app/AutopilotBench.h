#pragma once
// The autopilot's measurements (korvel --headless --autoplay --mission N --bench):
//   - the whole mission's simulation speed: simulated seconds per wall second over the runs
//     (goal: 2,000× real time, a 3-minute mission in under 90 ms);
//   - the frame cost of the catalog's busiest wave (the most obstacles and debris pieces), played
//     by the autopilot from that wave's checkpoint with every obstacle, bullet, missile, beam and
//     effect live (goal: 0.8 ms a frame).
// Figures only mean something in an optimised build (the release preset).
#include <memory>

namespace Korvel {
struct Content;
struct MissionRunResult;
}  // namespace Korvel

namespace korvel_app {

class MissionSpeed {
 public:
  void Add(const Korvel::MissionRunResult& result);
  void Print(int levelID) const;

 private:
  double sim_ = 0, wall_ = 0;
  long long frames_ = 0;
  int runs_ = 0;
};

void PrintBusiestWaveBench(std::shared_ptr<const Korvel::Content> content, unsigned long long seed);

}  // namespace korvel_app
