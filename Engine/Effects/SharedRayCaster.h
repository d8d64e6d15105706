#pragma once
// The shared ray of queries against renderables and render meshes: the
// caller resets it, sets the ray and its distances, and the ray tests of
// the renderables lower its hit distance. Main thread only.
//
//   ResetSharedRayCaster();
//   pfx_rcSharedRayCaster.SetRay(vOrigin, vDirection);
//   pfx_rcSharedRayCaster.SetMaxDistance(fDistance);

#include "Engine/Physics/Rays/RayCaster.h"

extern CRayCaster pfx_rcSharedRayCaster;

// Ends the last query: every linked ray clean-up runs and is unlinked,
// then the shared ray is reset.
void ResetSharedRayCaster(void);
