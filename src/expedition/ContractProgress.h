#pragma once
// A contract's progress over a whole expedition run, continues included: the count or the time
// left stored at each wave period, whether the goal was reached and whether its reward was paid.
// Kept in memory only (never saved); cleared when a run is left or retried.
#include <cstdint>

namespace Korvel {

class ContractProgress {
 public:
  static int32_t Score() { return score_; }
  static float Time() { return time_; }
  static bool ProgressSaved() { return progressSaved_; }
  static inline bool Completed = false;
  static inline bool AlreadyCompleted = false;  // the reward has been paid

  static void SetScoreProgress(int32_t score) {
    score_ = score;
    progressSaved_ = true;
  }
  static void SetTimeProgress(float time) {
    time_ = time;
    progressSaved_ = true;
  }
  static void ResetProgress() {
    score_ = 0;
    time_ = 0;
    Completed = false;
    AlreadyCompleted = false;
    progressSaved_ = false;
  }

 private:
  static inline int32_t score_ = 0;
  static inline float time_ = 0;
  static inline bool progressSaved_ = false;
  static const bool reset_;
};

}  // namespace Korvel
