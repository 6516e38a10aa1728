/*
 * Builds the menu scene in which the player picks a mission, and runs it. The builder first brings
 * the unlocks up to date, then lays out the sky, the credits, a grid of mission cards and the play
 * button, handing the parts that change later to a MissionSelect component on the canvas. On Start
 * that component subscribes to the touches and picks a first mission; a touch on an open card
 * moves the selection, and the play button stores the chosen level and starts the fade and the
 * delayed scene load. Whether a card is open is decided while it is built, so the unlock pass has
 * to come before the cards.
 */
#include "scenes/MissionSelectScene.h"

#include <string>

#include "core/GlobalMethod.h"
#include "core/PlayerData.h"
#include "core/SceneReferences.h"
#include "core/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Starfield.h"
#include "engine/ui/UIResources.h"
#include "flow/GameMode.h"
#include "flow/GameModeController.h"
#include "flow/SceneLoader.h"
#include "mission/LevelManager.h"
#include "mission/LevelProgress.h"
#include "persistence/GameData.h"
#include "scenes/ScreenFit.h"
#include "services/MusicManager.h"
#include "ui/style/Style.h"
#include "ui/toolkit/AudioTouch.h"
#include "ui/toolkit/UI_ScreenFader.h"

namespace Korvel {

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using namespace style;

constexpr int kColumns = 3;
constexpr Vec2 kCardSize{280, 230};
constexpr float kCardGap = 30;

// Null for an id outside the player's record, which lets Unlocked treat a mission without an entry
// as locked.
const PlayerData::PlayerLevelData* RecordOf(int levelID) {
  const auto& entries = PlayerData::current.levelDatas;
  return levelID >= 0 && size_t(levelID) < entries.size() ? &entries[size_t(levelID)] : nullptr;
}

bool Unlocked(int levelID) {
  const auto* entry = RecordOf(levelID);
  return entry && entry->unlocked;
}

// Adds the touch together with its sound, tied to each other, and returns the touch so the caller
// can keep it for MissionSelect to subscribe to.
UI_Touch& Touchable(GameObject& go, SoundType sound) {
  auto& touch = go.AddComponent<UI_Touch>();
  auto& click = go.AddComponent<AudioTouch>();
  click.uiTouch = &touch;
  click.soundType = sound;
  return touch;
}

void BuildCard(GameObject& grid, MissionSelect& select, const LevelData& level, int index) {
  const int column = index % kColumns, row = index / kColumns;
  // Places count from the grid's top middle, with y falling row by row: index 5 is column 2, row
  // 1, so x is 1 * 310 and y is -260. The 1 taken off is the middle one of three columns and has
  // to change along with kColumns.
  const Vec2 at{(float(column) - 1) * (kCardSize.x + kCardGap), -float(row) * (kCardSize.y + kCardGap)};
  GameObject& card = Anchored(grid, "Mission", {0.5f, 1}, at, kCardSize);
  const bool open = Unlocked(level.levelID);
  Panel(card, open ? kPanelRaised : kPanel, open);
  MissionSelect::Card entry;
  entry.levelID = level.levelID;
  entry.frame = &PanelFrame(card, kAccent);
  // Hidden until Select picks this card.
  entry.frame->SetEnabled(false);
  Label(Anchored(card, "Caption", {0.5f, 1}, {0, -18}, {kCardSize.x, 50}), "MISSION", kCaptionSize,
        ui::FontStyle::Regular, kTextDim);
  if (open) {
    Label(Anchored(card, "Number", {0.5f, 0.5f}, {0, 10}, {kCardSize.x, 90}), std::to_string(level.levelID + 1),
          kHeadingSize + 8, ui::FontStyle::Bold);
    // The entry cannot be null here, because an open card has already passed Unlocked.
    const int stars = RecordOf(level.levelID)->stars;
    // The stars sit at x -62, 0 and 62. A record of 2 turns the first two gold and leaves the
    // third faint.
    for (int s = 0; s < 3; ++s)
      Icon(Anchored(card, "Star", {0.5f, 0}, {float(s - 1) * 62, 24}, {54, 54}), icon::kStar,
           s < stars ? kGold : WithAlpha(kTextDim, 0.3f));
    // Only open cards get a touch; Start skips the cards that have none.
    entry.touch = &Touchable(card, SoundType::Small);
  } else {
    Icon(Anchored(card, "Lock", {0.5f, 0.5f}, {0, -14}, {80, 80}), icon::kLock, WithAlpha(kTextDim, 0.6f));
  }
  // Locked cards are kept as well, in the order of the levels. Start relies on that order when it
  // walks the list backwards to find the furthest open mission.
  select.cards.push_back(entry);
}

}  // namespace

void MissionSelect::Start() {
  // Home from the pause window leaves game time stopped.
  engine::Engine::Current().time().timeScale = 1;
  MusicManager::PlayMusic("menu");
  // The id is copied into the handler, as the loop's `card` is gone by the time a touch arrives.
  for (const Card& card : cards)
    if (card.touch) card.touch->TouchEvent.Subscribe(this, [this, id = card.levelID] { Select(id); });
  if (playButton) playButton->TouchEvent.Subscribe(this, [this] { Play(); });
  // The mission played last, if it is open; otherwise the furthest one unlocked.
  if (!(LevelManager::currentLevel && Select(LevelManager::currentLevel->levelID)))
    for (auto it = cards.rbegin(); it != cards.rend(); ++it)
      if (Select(it->levelID)) break;
}

// Refuses a mission that is locked or outside the content and leaves the earlier selection as it
// was. Start uses the returned value to try one mission after another until one is accepted. The
// id doubles as the index into levelDatas, so the two must agree.
bool MissionSelect::Select(int levelID) {
  if (!content || levelID < 0 || size_t(levelID) >= content->levelDatas.size() || !Unlocked(levelID)) return false;
  selected_ = levelID;
  // Goes through all the cards, so the frame of the previous choice is switched off in the same
  // pass.
  for (const Card& card : cards)
    if (card.frame) card.frame->SetEnabled(card.levelID == levelID);
  if (playCaption) playCaption->SetText("PLAY MISSION " + std::to_string(levelID + 1));
  return true;
}

void MissionSelect::Play() {
  // Ignores further presses while the fade and the delayed load are under way, and any press
  // before a mission has been selected.
  if (starting_ || selected_ < 0) return;
  starting_ = true;
  // The level and the mode are shared state, written before the load is requested so that they are
  // in place when the game scene comes up.
  LevelManager::currentLevel = content->levelDatas[size_t(selected_)];
  GameModeController::currentGameMode = GameMode::Mission;
  // LevelProgress holds the checkpoint and score of a resumed run; resetting it keeps an earlier
  // attempt from carrying over into this one.
  if (LevelProgress* progress = LevelProgress::instance()) progress->ResetProgress();
  UI_ScreenFader::FadeOut(GameModeController::kFadeSeconds);
  MusicManager::FadeOutMusic(GameModeController::kMusicFadeSeconds);
  // The load waits for its own delay, while the screen and the music begin to fade at once.
  SceneLoader::LoadScene(SceneReferences::GameScene, GameModeController::kLoadDelaySeconds);
}

void BuildMissionSelectScene(engine::Scene& scene, std::shared_ptr<const Content> content) {
  // The unlock pass, as the menu is set up: the cards show what it opens.
  if (LevelManager* levels = LevelManager::Instance()) levels->UpdateData();
  GameObject& cam = scene.CreateGameObject("Main Camera");
  cam.SetTag("MainCamera");
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.backgroundColor = kSpaceDeep;

  GameObject& canvas = MakeCanvas(scene, "Menu", 0);
  auto& select = canvas.AddComponent<MissionSelect>();
  // Select and Play both look levels up in this content, and Select refuses every mission without
  // it.
  select.content = content;
  GameObject& sky = Stretched(canvas, "Background");
  auto& skyImage = sky.AddComponent<ui::Image>();
  // The picture is only a backdrop and should not catch touches.
  skyImage.SetRaycastTarget(false);
  skyImage.SetCover(true);  // a landscape window sees a wider crop of it, not a stretched one
  // The loading screen's first night sky, once the loader has painted it; plain space otherwise.
  if (const ui::Sprite* picture = ui::UIResources::Get().FindSprite("LoadingBackground0"))
    skyImage.SetSprite(picture);
  else
    skyImage.SetColor(kSpaceHigh);
  Stretched(sky, "Stars").AddComponent<ui::Starfield>();

  // The page is laid out for a phone held upright; a landscape window shows it smaller.
  GameObject& page = Anchored(canvas, "Page", {0.5f, 0.5f}, {0, 0}, {1000, 1920});
  auto& fit = page.AddComponent<ScreenFit>();
  // The same size as the page itself, so the fit is worked out for the whole layout.
  fit.extent = {1000, 1920};
  fit.margin = 0;
  Label(Anchored(page, "Title", {0.5f, 1}, {0, -120}, {1000, 160}), "KORVEL", kTitleSize + 30, ui::FontStyle::Bold,
        kAccent);
  GameObject& credits = Anchored(page, "Credits", {0.5f, 1}, {0, -290}, {420, 100});
  Panel(credits, kPanel, false);
  PanelFrame(credits, WithAlpha(kCredit, 0.4f));
  Icon(Anchored(credits, "Icon", {0, 0.5f}, {40, 0}, {56, 56}), icon::kDiamond, kCredit);
  Label(Spanning(credits, "Value", {0.2f, 0}, {1, 1}, 0), GlobalMethod::DisplayCredit(PlayerData::current.credits),
        kBodySize, ui::FontStyle::Bold, kCredit);

  // When the player's progress cannot be kept, the menu says so in the heading's place (the
  // reason, with the file's path, is in the log and on stderr).
  const std::string& problem = GameData::ProgressProblem();
  // Only the text before the first colon is shown. A message without a colon appears whole, since
  // substr then runs to the end.
  if (problem.empty())
    Label(Anchored(page, "Heading", {0.5f, 1}, {0, -430}, {1000, 80}), "CHOOSE A MISSION", kBodySize,
          ui::FontStyle::Regular, kTextDim);
  else
    Label(Anchored(page, "ProgressNotice", {0.5f, 1}, {0, -420}, {1000, 100}), problem.substr(0, problem.find(':')),
          kCaptionSize, ui::FontStyle::Bold, kDanger);
  // The width is that of three cards without their gaps, 840 units, while a row with its two gaps
  // spans 900. The columns stay centred all the same, because the cards are anchored to the
  // middle.
  GameObject& grid = Anchored(page, "Missions", {0.5f, 1}, {0, -530}, {kColumns * kCardSize.x, 1000});
  for (size_t i = 0; i < content->levelDatas.size(); ++i) BuildCard(grid, select, *content->levelDatas[i], int(i));

  GameObject& play = Anchored(page, "Play", {0.5f, 0}, {0, 120}, {760, 180});
  Panel(play, WithAlpha(kAccent, 0.6f));
  PanelFrame(play, WithAlpha(kText, 0.3f));
  Icon(Anchored(play, "Icon", {0, 0.5f}, {60, 0}, {80, 80}), icon::kPlay, kText);
  // "PLAY" stands only until Select succeeds and puts the mission's number into the caption.
  select.playCaption =
      &Label(Spanning(play, "Caption", {0, 0}, {1, 1}, 0), "PLAY", kBodySize + 6, ui::FontStyle::Bold, kText);
  select.playButton = &Touchable(play, SoundType::Confirm);
}

// The builder holds its own share of the content, which keeps it alive for as long as the scene
// stays registered.
void RegisterMissionSelectScene(engine::Engine& engine, std::shared_ptr<const Content> content) {
  engine.RegisterScene(SceneReferences::MenuScene,
                       [content](engine::Scene& scene) { BuildMissionSelectScene(scene, content); });
}

}  // namespace Korvel
