#pragma once
// A rectangular clipping mask: everything below it is drawn, and takes touches, only inside
// this rectangle (its screen bounds) and inside any mask above it.
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class RectMask final : public UIBehaviour {};

}  // namespace engine::ui
