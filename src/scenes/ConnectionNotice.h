#pragma once
// The connection watch's two halves: the checker on the persistent root (checking on its own,
// CheckType::Auto), and the notice window the menu scene shows over its screens when a check
// fails (the game scene shows none: play needs no network, and a window must not cover it).
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Korvel {

class InternetConnectionChecker;
class UI_InternetConnection;

inline constexpr int kConnectionCanvasOrder = 40;  // over the menu's screens and pop-ups

InternetConnectionChecker& AddConnectionWatch(engine::GameObject& root);
UI_InternetConnection& BuildConnectionNotice(engine::Scene& scene);

}  // namespace Korvel
