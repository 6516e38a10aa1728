// What the browser shows: the game as the desktop starts it (the launcher, the player's records
// from browser storage). With bad content the renderer's showcase at least shows the page works;
// the problems are in the log.
#include "app/Commands.h"
#include "engine/app/App.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/render/RenderDemo.h"
#include "scenes/GameStart.h"

namespace korvel_app {

void SetUpPlay(engine::App& app, engine::SoundBank& sounds) {
#ifdef KORVEL_GATED
  constexpr bool gated = true;
#else
  constexpr bool gated = false;
#endif
  if (Korvel::StartGame(app.engine(), {.gated = gated, .sounds = &sounds})) return;
  engine::RegisterRenderDemoScenes(app.engine());
  app.engine().LoadScene("RenderShowcase");
}

}  // namespace korvel_app
