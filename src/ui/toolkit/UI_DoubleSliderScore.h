#pragma once
// A score percentage drawn as a chain of gauges: each record covers a range of the score
// fraction (consecutive, increasing); a gauge whose range the score passed is full in its
// FullColor, the one the score lies in is partly filled in its FillColor, and the background
// takes the colour of the last gauge that shows anything.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Korvel {

class UI_DoubleSliderScore : public engine::Component {
 public:
  struct Score {
    engine::Ref<engine::ui::Slider> Slider;
    engine::Ref<engine::ui::Image> FillImage;
    float MinValue = 0;
    float MaxValue = 1;
    engine::Vec4 FillColor{1, 1, 1, 1};
    engine::Vec4 FullColor{1, 1, 1, 1};
  };

  UI_DoubleSliderScore() { wantsFrameCalls_ = false; }

  // Authored.
  std::vector<Score> scores;
  engine::Ref<engine::ui::Text> scoreText;
  engine::Ref<engine::ui::Image> sliderBgImage;

  // scorePercentage is a fraction: 1 = 100 %.
  void DisplayScore(float scorePercentage);
  // Counts the text up while the gauges fill one after the other (1.5 s for a full gauge,
  // then 1.5 s before the next).
  void DisplayAnimScore(float scorePercentage);

 private:
  // How much of the record the score fills (0 empty, 1 full) and colours it; false when empty.
  bool Paint(const Score& score, float p, float& target);
  engine::Process AnimProcess(float p);
};

}  // namespace Korvel
