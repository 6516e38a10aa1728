#pragma once
// Carries an expedition run across a reload of the game scene (a continue after defeat): the run
// time, the credits of the earlier parts, the wave to resume at and the waves completed. A
// non-zero timer tells the next game scene that it resumes a run. Lives on its own object that
// survives scene changes.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Korvel {

class ExpeditionProgress : public engine::Component {
 public:
  struct ProgressData {
    float timer = 0;      // run time to resume from; 0 = a fresh run
    int32_t credits = 0;  // credits earned in earlier parts of the run
    int32_t currentWave = 0;
    int32_t TotalWaveCount = 0;

    void SetData(float t, int32_t c, int32_t wave, int32_t totalWaves) {
      timer = t;
      credits = c;
      currentWave = wave;
      TotalWaveCount = totalWaves;
    }
    void ClearData() { SetData(0, 0, 0, 0); }
  };

  ExpeditionProgress() { wantsFrameCalls_ = false; }
  static ExpeditionProgress* instance() { return instance_.Get(); }

  const ProgressData& SavedProgress() const { return currentProgress; }
  void SetProgress(float timer, int32_t credits, int32_t currentWave, int32_t totalWaveCount) {
    currentProgress.SetData(timer, credits, currentWave, totalWaveCount);
  }
  void ResetProgress() { currentProgress.ClearData(); }

  void Awake() override;

  ProgressData currentProgress;

 private:
  static engine::Ref<ExpeditionProgress> instance_;
  static const bool reset_;
};

}  // namespace Korvel
