#pragma once
// The debug display of collision contacts: detection is run once more for
// the frame and every contact found is drawn as a point with its normal
// scaled by its depth.

#include "Engine/Base/Types.h"

class CPhysicsDomain;

// Whether the physics debug drawing shows the contacts.
extern BOOL phy_bShowContacts;

// Finds and reduces the current world's contacts into the domain's store
// without waking bodies, draws them (green points; lines magenta for a
// depth of 0 or more, cyan for a negative one) and empties the store.
void phyDrawCollisionContacts(CPhysicsDomain &pd);
// The physics debug drawing of the current world: its contacts while
// phy_bShowContacts is on. The frame's debug pass runs it in the root view.
void phyDrawPhysicsDebug(void);
