// What the window backends show first.
#include "app/Commands.h"
#include "engine/app/App.h"

namespace korvel_app {

void LoadHeadlessDemoScene(engine::Engine& e);

void SetUpPlay(engine::App& app) { LoadHeadlessDemoScene(app.engine()); }

}  // namespace korvel_app
