#pragma once
// A visibility domain of two rooms joined by one doorway, for the tests of
// what doors and moving walls do to portals:
//
//   const SDoorwayVisibility dv = tstBuildDoorwayVisibility(Vector3f(0, 1.5f, 0), 2.0f, 3.0f);
//   // a model renderable shown at (0, 1.5, 0), thin in x, lies in both rooms
//   EXPECT_TRUE(renIsPortalClosed(dv.dv_avplPortal[0]));
//
// The doorway is the rectangle of the size in the plane x = centre.x (width
// along z, height along y); room 0 lies below that plane in x, room 1 above
// it, each 4 m deep and 1 m larger than the doorway on the four other sides.
// Every other face is a wall. Building replaces the domain's data (its
// build age changes) and classifies every renderable shown in the world
// again, so models placed before are linked to the rooms at once.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Rendering/Domains/VisibilityDomain.h"

class CWorld;

struct SDoorwayVisibility {
  INDEX dv_aiSector[2] = {-1, -1};   // room 0 (x below the doorway), room 1
  VisPolyLocator dv_avplPortal[2];   // the doorway's polygon in each room
};

// Builds the rooms into the world's visibility domain (the current world's
// when null; a world without a domain gets none and the result stays -1).
SDoorwayVisibility tstBuildDoorwayVisibility(const Vector3f &vCentre, FLOAT fWidth, FLOAT fHeight,
                                             CWorld *pwo = nullptr);
