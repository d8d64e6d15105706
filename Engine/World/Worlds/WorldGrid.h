#pragma once
// The grid and the gravity of the current world, as the world's rules set
// them. Without a current world each does nothing.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

// Stores the grid's subdivision and size in the world and rebuilds its
// rendering, collision and navigation grids for them.
void wldSetWorldGrid(INDEX iSubdivision, FLOAT fWorldSize);
void wldSetGravityAndDamping(const Vector3f &vGravity, FLOAT fDamping);
