#pragma once
// The full player record the save benchmarks write and read: 50 missions, 10 achievements,
// 5 expeditions, 4 corporations, a name and a fixed session time. bench/mono/SaveBench.cs builds
// the same record in C# for the comparison with .NET's BinaryFormatter: keep the two in step.
#include "core/PlayerData.h"

namespace korvel_bench {

inline Korvel::PlayerData FullRecord() {
  Korvel::PlayerData p;
  p.playerName = "Benchmark pilot";
  p.credits = 987654;
  p.lastSessionTime = engine::DateTime::FromCivil(2026, 3, 14, 15, 9, 26, engine::DateTime::Kind::Local);
  for (int i = 0; i < 50; ++i) p.levelDatas.Add({true, i % 2 == 0, 1000 * i, i % 4});
  for (int i = 0; i < 10; ++i) p.achievementDatas.Add({0, 0.5f * float(i), i % 3 == 0});
  for (int i = 0; i < 5; ++i) p.expeditionDatas.Add({0, true, 60.5f * float(i), 0.25f * float(i), 3600, i});
  for (int i = 0; i < 4; ++i) p.corporationDatas.Add({100 * i});
  return p;
}

}  // namespace korvel_bench
