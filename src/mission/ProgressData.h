#pragma once
// Where a reloaded mission resumes: the checkpoint reached and the score held there.
namespace Korvel {

struct ProgressData {
  ProgressData() = default;
  ProgressData(int checkpoint_, int score_) : checkpoint(checkpoint_), score(score_) {}
  int checkpoint = 0;
  int score = 0;
};

}  // namespace Korvel
