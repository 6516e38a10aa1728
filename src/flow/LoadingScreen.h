#pragma once
// The scene loader's screens, built on the persistent root: the loading screen (a background
// picture taken in turn, the "LOADING" caption, a tip and the progress bar), the launcher panel,
// and the full-screen fade to black above them. The fader lives here, not in the scenes, so a
// fade started before a scene change carries on over the next scene.
//
// Call while the root is being built (before it awakes): the loader's authored fields are set here.
#include "engine/core/GameObject.h"

namespace Korvel {

class SceneLoader;

// Canvas sort orders: the loader's screens over every scene's interface, the fade over them.
constexpr int kLoaderCanvasOrder = 900;
constexpr int kFaderCanvasOrder = 1000;

// Adds the scene loader, the scene information and the screen fader to the root, with their screens.
SceneLoader& AddSceneLoading(engine::GameObject& root);

}  // namespace Korvel
