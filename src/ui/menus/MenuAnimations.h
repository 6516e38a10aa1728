#pragma once
// The menu screens' animation controllers, shared read-only by every menu built:
//   PanelSwitch  booleans "Open" and "InstantOpen": the panel's "Content" child comes on and
//                grows into place in 0.25 s ("Open"), or is there at once ("InstantOpen"); with
//                both false it shrinks a little and goes off.
//   ButtonShow   boolean "Open": the object's "Content" child pops in, or shrinks away and goes
//                off (the back button, the map's detail card, notices).
//   ButtonColumn booleans "Open" and "InstantOpen": the menu's left-hand button column, the
//                same as PanelSwitch on its "Content" child.
//   Pulse        no parameters: the object grows and fades in a slow loop (the ring around the
//                player's current mission on the map).
//   SlideIn      boolean "Open": the object's "Content" child slides in from the left, or back
//                out and off (the dashboard).
//   Lit(name)    boolean `name`: the object's "Light" child comes on and breathes while it is
//                true, and goes off when it is false (the shop button's "Highlight", the
//                dashboard button's "Open", the notice banner's "Fade").
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"

namespace Korvel::menu_anim {

using Controller = std::shared_ptr<const engine::AnimatorController>;

Controller PanelSwitch();
Controller ButtonShow();
Controller ButtonColumn();
Controller Pulse();
Controller SlideIn();
// One controller per parameter name, made once.
Controller Lit(const std::string& parameter);

}  // namespace Korvel::menu_anim
