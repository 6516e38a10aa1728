// What the browser shows: the game as the desktop starts it (the player's record from browser
// storage, the menu). With bad content the renderer's showcase at least shows the page works;
// the problems are in the log.
#include "app/Commands.h"
#include "engine/app/App.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/render/RenderDemo.h"
#include "scenes/GameStart.h"

namespace korvel_app {

void SetUpPlay(engine::App& app, engine::SoundBank& sounds) {
  if (Korvel::StartGame(app.engine(), sounds)) return;
  engine::RegisterRenderDemoScenes(app.engine());
  app.engine().LoadScene("RenderShowcase");
}

}  // namespace korvel_app
