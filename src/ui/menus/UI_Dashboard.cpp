/*
 * Fills a toggled panel from the player's records and the catalogs, and runs the entry of a new
 * player name. Start wires the touches and sizes the two browsers, whose change events lead to
 * ShowMission and ShowAchievement; ShowFirstItems draws item 0 of each. Toggle refreshes the
 * profile on opening and builds the corporation lines once. EnterName, Update and OnDisable share
 * the name entry's state: keyboard_ and startEnterName_ are set together when the keyboard opens
 * and cleared together once Update finds it no longer visible.
 */
#include "ui/menus/UI_Dashboard.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/GlobalData.h"
#include "core/GlobalMethod.h"
#include "core/PlayerData.h"
#include "core/Singleton.h"
#include "economy/AchievementManager.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Utf8.h"
#include "mission/LevelManager.h"

namespace Korvel {

engine::Ref<UI_Dashboard> UI_Dashboard::instance_;
const bool UI_Dashboard::reset_ = engine::Engine::RegisterClassReset([] { instance_.Reset(); });

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// A float as the general number format writes it: the shortest text that reads back the same
// value (3, 2.5, 0.1). (The browser build's library has no to_chars for floats.)
std::string General(float value) {
  char buffer[32];
  // Nine significant digits bring back any finite float exactly, so the text is faithful even when
  // the loop runs out. 0.1 stops at one digit, 2.5 and 20 at two; 1e10 keeps its exponent, as no
  // precision tried here avoids it.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, double(value));
    // %g turns to an exponent below its precision (20 at one digit is 2e+01): take more digits.
    if (std::strtof(buffer, nullptr) == value && !std::strchr(buffer, 'e')) break;
  }
  return buffer;
}

bool Printable(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;  // control characters
  if (c == 0xFFFD) return false;                           // what a broken byte sequence decodes to
  if (c == 0x2028 || c == 0x2029) return false;            // line and paragraph separators
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  return true;
}

// Covers the no-break, ideographic and typographic spaces up to the zero-width space, so a name
// made only of these is trimmed to nothing. Tabs need no entry: Printable has dropped them
// already.
bool Blank(char32_t c) { return c == U' ' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200B); }

}  // namespace

std::string UI_Dashboard::CleanName(const std::string& typed) {
  std::u32string name;
  for (char32_t c : engine::ui::DecodeUtf8(typed))
    if (Printable(c)) name += c;
  auto first = std::find_if_not(name.begin(), name.end(), Blank);
  name.erase(name.begin(), first);
  // The cut comes after the leading trim, so blanks in front use up none of the 20 characters, and
  // before the trailing trim, because it can itself leave a blank at the end: 19 letters, a space
  // and more letters become 19 letters.
  if (name.size() > size_t(kMaxNameLength)) name.resize(size_t(kMaxNameLength));
  while (!name.empty() && Blank(name.back())) name.pop_back();
  return engine::ui::EncodeUtf8(name);
}

float UI_Dashboard::ProgressionFraction(const PlayerData& player) {
  float missionAverage = 0;
  if (player.levelDatas.Count() > 0) {
    float points = 0;
    for (const auto& level : player.levelDatas) {
      if (!level.completed) continue;
      switch (level.stars) {
        case 0: points += 10; break;
        case 1: points += 25; break;
        case 2: points += 50; break;
        case 3: points += 100; break;
        default: break;  // a star count the game never books adds nothing
      }
    }
    // Missions not completed still count in the divisor: four records, one completed with 3 stars
    // and one with 1 star, give (100 + 25) / 4 = 31.25.
    missionAverage = points / float(player.levelDatas.Count());
  }
  float achievementAverage = 0;
  if (player.achievementDatas.Count() > 0) {
    float points = 0;
    for (const auto& achievement : player.achievementDatas)
      if (achievement.unlocked) points += 100;
    achievementAverage = points / float(player.achievementDatas.Count());
  }
  // Both averages run from 0 to 100. 31.25 for the missions and one of two achievements unlocked
  // (50) make 40.625, returned as 0.40625.
  return std::min((missionAverage + achievementAverage) * 0.5f, 100.0f) / 100.0f;
}

void UI_Dashboard::Awake() { ClaimSingleInstance(instance_, *this); }

void UI_Dashboard::OnDisable() {
  // Switched off while a name is typed (the panel closed, the menu left): the name stays.
  if (!keyboard_) return;
  // Update is called directly to deal with the entry now instead of on a later frame; what becomes
  // of the typed text depends on the status the keyboard reports after Hide.
  keyboard_->Hide();
  Update();
}

void UI_Dashboard::Start() {
  if (dashboardButton) dashboardButton->TouchEvent.Subscribe(this, [this] { Toggle(); });
  if (closeButton)
    closeButton->TouchEvent.Subscribe(this, [this] {
      if (openDashboard_) Toggle();
    });
  if (profileButton) profileButton->TouchEvent.Subscribe(this, [this] { EnterName(); });

  const LevelManager* levels = LevelManager::Instance();
  missionSelection.Init(levels ? int(levels->LevelDatas().size()) : 0, true, 0);
  missionSelection.OnChangeItem.Subscribe(this, [this](int id) { ShowMission(id); });
  const AchievementManager* achievements = AchievementManager::Instance();
  achievementSelection.Init(achievements ? int(achievements->AchievementDic().size()) : 0, true, 0);
  achievementSelection.OnChangeItem.Subscribe(this, [this](int id) { ShowAchievement(id); });
  StartProcess(ShowFirstItems());
}

engine::Process UI_Dashboard::ShowFirstItems() {
  co_await engine::EndOfFrame();
  if (missionSelection.itemCount > 0) ShowMission(0);
  if (achievementSelection.itemCount > 0) ShowAchievement(0);
}

void UI_Dashboard::Toggle() {
  openDashboard_ = !openDashboard_;
  if (dashboardAnim) dashboardAnim->SetBool("Open", openDashboard_);
  if (dashboardButtonAnim) dashboardButtonAnim->SetBool("Open", openDashboard_);
  if (!openDashboard_) {
    if (keyboard_) keyboard_->Hide();  // a name being typed is dropped with the panel
    return;
  }
  RefreshProfile();
  // Without this flag each opening would add another set of lines under the container.
  if (!initialized_) {
    initialized_ = true;
    BuildCorporationLines();
  }
}

void UI_Dashboard::RefreshProfile() {
  const PlayerData& player = PlayerData::current;
  if (profileText) profileText->SetText(player.playerName.value_or(""));
  if (playerCreditsText) playerCreditsText->SetText(GlobalMethod::DisplayCredit(player.credits));
  const float p = ProgressionFraction(player);
  // The cast drops the fraction: 0.40625 shows as 40%.
  if (progressionPercentageText) progressionPercentageText->SetText(std::to_string(int(p * 100)) + "%");
  if (progressionSlider) progressionSlider->SetValue(p);
}

void UI_Dashboard::BuildCorporationLines() {
  const GlobalData* global = GlobalData::Instance();
  if (!global || !corporationContainer || !lineTemplate) return;
  const auto& corporations = global->CorporationsDataDic();
  const auto& entries = PlayerData::current.corporationDatas;
  // Lines follow the authored order, not the catalog's; a name with no catalog entry is logged and
  // skipped, and the others are still made.
  for (CorporationName name : corporationsOrder) {
    auto it = corporations.find(name);
    if (it == corporations.end() || !it->second) {
      engine::log::Error("UI_Dashboard: NO CORPORATION ", int(name), " IN THE CATALOG");
      continue;
    }
    const int id = it->second->id;
    // The record keeps one entry per corporation; a missing one is an upkeep fault, shown as 0.
    const int points = id >= 0 && id < entries.Count() ? entries[size_t(id)].corporationPoints : 0;
    UI_CorporationItem& line = lineTemplate(*corporationContainer);
    line.Init(*it->second, points);
    lines_.emplace_back(&line);
  }
}

void UI_Dashboard::ShowMission(int id) {
  const LevelManager* levels = LevelManager::Instance();
  if (!levels || id < 0 || size_t(id) >= levels->LevelDatas().size() || !levels->LevelDatas()[size_t(id)]) return;
  if (missionNameText) missionNameText->SetText(GlobalMethod::ToUpper(levels->LevelDatas()[size_t(id)]->LevelName()));
  const auto& records = PlayerData::current.levelDatas;
  // Copied by value so that a default record can stand in when the player has fewer records than
  // the catalog has missions.
  const PlayerData::PlayerLevelData record = id < records.Count() ? records[size_t(id)] : PlayerData::PlayerLevelData{};
  Show(starsContainer, record.unlocked);
  Show(highScoreContainer, record.unlocked);
  Show(lockIcon, !record.unlocked);
  if (!record.unlocked) return;
  if (uiStars) uiStars->IdleStars(record.stars);
  if (highScoreText) highScoreText->SetText(std::to_string(record.highScore));
}

void UI_Dashboard::ShowAchievement(int id) {
  const AchievementManager* manager = AchievementManager::Instance();
  // The id is a key in the catalog here but a position in the player's entries below, so the
  // catalog's ids have to match the order of that list.
  const AchievementData* achievement = nullptr;
  if (manager)
    if (auto it = manager->AchievementDic().find(id); it != manager->AchievementDic().end()) achievement = it->second;
  if (!achievement) {
    engine::log::Error("ACHIVEMENT NOT FOUND !");
    return;
  }
  const auto& entries = PlayerData::current.achievementDatas;
  const PlayerData::AchievementData entry =
      id >= 0 && id < entries.Count() ? entries[size_t(id)] : PlayerData::AchievementData{};
  if (achievementNameText) achievementNameText->SetText(GlobalMethod::ToUpper(achievement->title));
  if (achievementDescriptionText) achievementDescriptionText->SetText(achievement->description);
  if (achievementProgressSlider) {
    const float target = achievement->targetProgress;
    // A progress of 4 towards a target of 10 puts the gauge at 0.4. A target of zero or less
    // cannot be divided by, so the unlocked flag then makes the gauge full or empty.
    achievementProgressSlider->SetValue(target > 0 ? entry.progress / target : (entry.unlocked ? 1.0f : 0.0f));
  }
  if (achievementProgressText)
    achievementProgressText->SetText(General(entry.progress) + " / " + General(achievement->targetProgress));
  if (achievementCreditsText) achievementCreditsText->SetText(GlobalMethod::DisplayCredit(achievement->credits));
  Show(achievementUnlockedContainer, entry.unlocked);
  Show(achievementCreditContainer, !entry.unlocked);
}

void UI_Dashboard::EnterName() {
  if (keyboard_) return;
  keyboard_ = engine::TouchScreenKeyboard::Open("", engine::TouchScreenKeyboard::Type::Default);
  startEnterName_ = true;
  ShowNameBeingTyped();
}

void UI_Dashboard::ShowNameBeingTyped() {
  if (!keyboard_) return;
  // Typing stops at the longest name; the profile shows what is typed, with a caret.
  std::u32string typed = engine::ui::DecodeUtf8(keyboard_->text());
  // Counted in code points, as in CleanName; cutting the UTF-8 bytes could split a character. The
  // keyboard's text is rewritten only when it is too long.
  if (typed.size() > size_t(kMaxNameLength)) {
    typed.resize(size_t(kMaxNameLength));
    keyboard_->SetText(engine::ui::EncodeUtf8(typed));
  }
  if (profileText) profileText->SetText(keyboard_->text() + "_");
}

void UI_Dashboard::Update() {
  if (!startEnterName_ || !keyboard_) return;
  switch (keyboard_->status()) {
    case engine::TouchScreenKeyboard::Status::Visible: ShowNameBeingTyped(); return;
    case engine::TouchScreenKeyboard::Status::Done: {
      // An empty name (nothing typed, or only blanks) keeps the old one.
      const std::string name = CleanName(keyboard_->text());
      if (!name.empty()) PlayerData::current.playerName = name;
      break;
    }
    case engine::TouchScreenKeyboard::Status::Canceled:
    case engine::TouchScreenKeyboard::Status::LostFocus: break;
  }
  // Reached on every ending. Showing the record again removes the caret and gives the new name
  // after a valid entry, the old one otherwise. Releasing the keyboard lets EnterName open
  // another.
  if (profileText) profileText->SetText(PlayerData::current.playerName.value_or(""));
  keyboard_.reset();
  startEnterName_ = false;
}

}  // namespace Korvel
