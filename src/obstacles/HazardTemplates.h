#pragma once
// The templates of the two hazards, Cloud_Electric and Energy_Particle, with their points and
// widths from the catalog (hit points and looks are authored in HazardTemplates.cpp). Called by
// RegisterObstacleTemplates.
//
// Cloud: a trigger sphere of the catalog width with its emitters (sparks on the root, the cloud
// body and a glow on children), and a "Discharge" child: a wider pulsing volume on a kinematic
// body of its own, so its contacts stay its own, that electrifies rocks drifting by and stings the
// ship when it reaches it. Particle: a trigger sphere, a hot core on the root and swirling sparks
// on a child that grow wilder with damage.
#include "core/content/Content.h"

namespace Korvel {

class GamePool;

// False (after an error line) when the catalog lacks one of them; the other is still registered.
bool AddHazardTemplates(GamePool& pools, const Content& content, bool visuals);

}  // namespace Korvel
