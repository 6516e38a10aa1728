#pragma once
// Scenes that show the renderer at work, with nothing of the game in them:
//   "RenderShowcase"  every generated mesh on a turntable under a perspective camera, an
//                     asteroid's debris drifting apart, a spark effect, a laser line and a
//                     text panel.
//   "RenderCrowd"     the play view's worst case: 300 asteroids, 200 bullets and 5 effects
//                     drifting under the top-down orthographic camera (for measuring).
// Motion is driven by game time only, so with a fixed frame time every run looks the same.
namespace engine {

class Engine;

void RegisterRenderDemoScenes(Engine& engine);

}  // namespace engine
