/*
 * Works out the figures of a won mission and then plays them back in step. Awake indexes the
 * credit lines by type, and Display uses that index to write each amount into its line before
 * anything is counted. Display also settles starsWin and primeShown_, which DisplayProcess reads
 * afterwards for its opening wait and for the line it skips. The background is fitted by a
 * separate process, so the layout wait does not hold up the counting.
 */
#include "ui/ingame/UI_Victory.h"

#include "core/GlobalMethod.h"
#include "engine/log/Log.h"
#include "mission/GameController.h"
#include "mission/LevelManager.h"
#include "mission/ScoreController.h"
#include "ui/toolkit/UI_NumberAnim.h"
#include "ui/toolkit/UI_Tool.h"

namespace Korvel {

void UI_Victory::Awake() {
  for (size_t i = 0; i < scoreDisplays.size(); ++i) {
    // emplace keeps the entry already there: with types Score, Stars, Score the map holds Score at
    // 0 and Stars at 1, and index 2 is reported.
    const auto [at, added] = scores_.emplace(scoreDisplays[i].scoreType, i);
    if (!added)
      engine::log::Error("UI_Victory on '", gameObject().name(), "': credit line type ",
                         int(scoreDisplays[i].scoreType), " is authored twice; the first one is used");
  }
}

void UI_Victory::Start() {
  // Display has to come after this, or the panel it opened would be hidden again.
  if (panel) panel->SetActive(false);
  if (continueButton) continueButton->TouchEvent.Subscribe(this, [this] { ContinueEvent.Invoke(); });
}

// The pointer leads into scoreDisplays, so it holds good until that vector is resized.
UI_Victory::ScoreDisplay* UI_Victory::Line(ScoreType type) {
  const auto it = scores_.find(type);
  return it == scores_.end() ? nullptr : &scoreDisplays[it->second];
}

void UI_Victory::Display() {
  displayed_ = true;
  if (panel) panel->SetActive(true);
  if (panelAnim) UI_Tool::AnimOpen(*panelAnim, true);

  const GameController* game = GameController::instance();
  const auto& level = LevelManager::currentLevel;
  const int scoreCredits = game ? game->FinalScoreCredits() : 0;

  int prime = 0;
  // The level is required as well because the amount is read from it; the flag is kept for
  // DisplayProcess.
  primeShown_ = game && game->PrimeReceived() && level;
  if (primeShown_) {
    prime = level->primeCredit;
    if (ScoreDisplay* line = Line(ScoreType::Prime)) line->Score = prime;
  } else if (ScoreDisplay* line = Line(ScoreType::Prime); line && line->container) {
    line->container->SetActive(false);
  }

  if (ScoreDisplay* line = Line(ScoreType::Score)) line->Score = scoreCredits;

  const ScoreController* keeper = ScoreController::instance();
  starsWin = keeper ? keeper->GetStarsScore() : 0;
  if (uiStars) uiStars->FlashStars(starsWin);

  int starsCredit = 0;
  if (game && game->StarsCreditReceived() && level) {
    starsCredit = level->starsCredit;
    if (ScoreDisplay* line = Line(ScoreType::Stars)) line->Score = starsCredit;
  } else if (ScoreDisplay* line = Line(ScoreType::Stars); line && line->container) {
    line->container->SetActive(false);
  }

  // Summed from the local amounts, so an unpaid bonus counts as 0: 120 score credits, a bonus of
  // 50 and no star credits give 170.
  if (ScoreDisplay* line = Line(ScoreType::Total)) line->Score = scoreCredits + prime + starsCredit;

  StartProcess(FitBackgroundProcess());
  StartProcess(DisplayProcess());
}

// Once the lines' layout has settled for this frame (hidden lines taken out), the background
// follows the lines' height, growing downwards from its top edge.
engine::Process UI_Victory::FitBackgroundProcess() {
  co_await engine::EndOfFrame();
  if (!bgTransform || !containerTransform) co_return;
  const float h = containerTransform->sizeDelta().y - referenceHeight;
  bgTransform->SetSizeDelta({bgTransform->sizeDelta().x, h});
  bgTransform->SetAnchoredPosition(bgTransform->anchoredPosition() - engine::Vec2(0, h * 0.5f));
}

engine::Process UI_Victory::DisplayProcess() {
  co_await engine::Wait(starsWin > 0 ? 0.5f : 0.0f);

  const ScoreController* keeper = ScoreController::instance();
  const int score = keeper ? keeper->Score() : 0;
  const int levelScore = LevelManager::currentLevel ? LevelManager::currentLevel->levelScore : 0;
  if (maskAnimScore) maskAnimScore->StartAnim();
  // A mission worth no score leaves the gauge empty rather than dividing by zero.
  if (scoreSlider)
    StartProcess(UI_Tool::SliderAnim(scoreSlider, 0, levelScore > 0 ? float(score) / float(levelScore) : 0.0f, 1));
  UI_NumberAnim* counter = UI_NumberAnim::Instance();
  if (scoreText && counter)
    counter->StartAnim(*scoreText, 0, float(score), 1, "", " / " + GlobalMethod::DisplayCredit(levelScore));
  co_await engine::Wait(1);

  // The lines are held by reference across the waits, so scoreDisplays must not change size while
  // this runs.
  for (ScoreDisplay& line : scoreDisplays) {
    // Skipped ahead of the wait, so an unpaid bonus costs no delay.
    if (line.scoreType == ScoreType::Prime && !primeShown_) continue;
    co_await engine::Wait(line.delay);
    if (line.maskAnim) line.maskAnim->StartAnim();
    // The counter is looked up again for each line, since time has passed in the waits.
    if (line.scoreText && (counter = UI_NumberAnim::Instance()))
      counter->StartAnim(*line.scoreText, 0, float(line.Score), line.duration, "+ ", "");
  }

  co_await engine::Wait(1);
  if (maskAnimContinue) maskAnimContinue->StartAnim();
  co_await engine::Wait(1);
  if (lineAnim) lineAnim->Play();
}

}  // namespace Korvel
