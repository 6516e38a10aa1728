/*
 * Gives scene flow tests a small world in which each scene load is recorded with its time. The
 * constructor registers the scenes; a test then enters one with StartIn and, if it needs the
 * loader, calls MakeRoot, whose objects survive later loads. Fill, Background, Tip and the two
 * panel queries read through the loader pointer, so they are valid only after MakeRoot.
 */
#pragma once
// The three scenes (each with a marker object) and a persistent root carrying the scene loader
// with its loading screen widgets, the scene information and a screen fader.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "flow/SceneInfo.h"
#include "flow/SceneLoader.h"
#include "ui/toolkit/UI_ScreenFader.h"
#include "ui/toolkit/UI_Tips.h"

namespace scene_flow_test {

inline const std::vector<std::string> kTips = {"Hold to aim", "Charge the cannon", "Checkpoints keep your score"};

class SceneFlowTest : public EngineTest {
 protected:
  SceneFlowTest() {
    // The captured name points to a string literal, so it is still valid when the scene is built
    // later.
    for (const char* name : {"Launcher", "Menu", "Game"})
      engine().RegisterScene(name, [this, name](engine::Scene& s) {
        s.CreateGameObject(std::string(name) + " marker");
        // Looked up at load time, not at registration, so a derived fixture can add its builders
        // after this constructor has run.
        if (auto it = builders.find(name); it != builders.end()) it->second(s);
      });
    // Both lists grow together: loadTimes[i] is the time of loads[i].
    engine().sceneLoaded.Subscribe([this](const std::string& name) {
      loads.push_back(name);
      loadTimes.push_back(engine().time().unscaledTime);
    });
  }

  // Loads through the engine, not through the SceneLoader, and then clears the records so that
  // only later loads count.
  void StartIn(const char* scene) {
    engine().LoadScene(scene);
    RunFrames(1);
    loads.clear();
    loadTimes.clear();
  }

  void MakeRoot(int pictures = 3) {
    auto& root = engine().CreateGameObject("Global Objects");
    // Inactive until the widgets are wired, so the components do not wake with null pointers.
    root.SetActive(false);
    loader = &root.AddComponent<Korvel::SceneLoader>();
    info = &root.AddComponent<Korvel::SceneInfo>();
    fader = &root.AddComponent<Korvel::UI_ScreenFader>();
    auto& canvas = engine().CreateGameObject("Loader canvas", &root.transform());
    auto& loading = engine().CreateGameObject("Loading panel", &canvas.transform());
    auto& launcher = engine().CreateGameObject("Launcher panel", &canvas.transform());
    loader->canvas = &canvas;
    loader->loadingPanel = &loading;
    loader->launcherPanel = &launcher;
    loader->progressImage =
        &engine().CreateGameObject("Progress", &loading.transform()).AddComponent<engine::ui::Image>();
    loader->backgroundImage =
        &engine().CreateGameObject("Background", &loading.transform()).AddComponent<engine::ui::Image>();
    auto& tips = engine().CreateGameObject("Tips", &loading.transform()).AddComponent<Korvel::UI_Tips>();
    tips.tips = kTips;
    tips.tipText = &tips.gameObject().AddComponent<engine::ui::Text>();
    loader->uiTips = &tips;
    // Sized once before any address is taken. Growing the vector afterwards could move the sprites
    // and leave the loader's pointers dangling.
    pictures_.resize(size_t(pictures));
    for (int i = 0; i < pictures; ++i) {
      pictures_[size_t(i)].name = "background " + std::to_string(i);
      loader->backgroundSprites.push_back(&pictures_[size_t(i)]);
    }
    engine().DontDestroyOnLoad(root);
    root.SetActive(true);
    RunFrames(1);
  }

  bool Loading() const { return Korvel::SceneLoader::IsLoadingScene(); }
  std::string Scene() { return engine().activeScene().name(); }
  float Fill() const { return loader->progressImage->fillAmount(); }
  bool LoadingPanelShown() const { return loader->loadingPanel->activeSelf(); }
  bool LauncherPanelShown() const { return loader->launcherPanel->activeSelf(); }
  // Gives an empty name while no picture is set.
  std::string Background() const {
    auto* s = loader->backgroundImage->sprite();
    return s ? s->name : "";
  }
  std::string Tip() const { return loader->uiTips->tipText->text(); }

  std::map<std::string, std::function<void(engine::Scene&)>> builders;  // extra content per scene
  std::vector<std::string> loads;
  std::vector<double> loadTimes;
  Korvel::SceneLoader* loader = nullptr;
  Korvel::SceneInfo* info = nullptr;
  Korvel::UI_ScreenFader* fader = nullptr;

 private:
  // Owns the sprites; the loader holds only pointers to them.
  std::vector<engine::ui::Sprite> pictures_;
};

}  // namespace scene_flow_test
