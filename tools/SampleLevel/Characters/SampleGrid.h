#pragma once
// The sample level's navigation grid: 3 x 3 navigation markers 6 m apart on
// the free floor ahead and left of "Start", each linked to its neighbours
// along the rows and the columns, for the larva to plan its moves over.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CVQ1NavigationMarkerEntity;
class CWorld;

#define SMP_GRID_SIDE 3
#define SMP_GRID_STEP 6.0f
// The grid's far corner, from which the rows and columns run towards
// "Start"; the markers stand as high as the larva's centre.
inline const Vector3f smp_vGridCorner(-30.0f, 1.0f, -30.0f);

// The grid's markers, made as the level's placed properties make them (the
// properties' links become the markers' targets), with consecutive entity
// IDs from the first; answers the marker at the far corner.
CVQ1NavigationMarkerEntity *smpAddNavigationGrid(CWorld *pwo, ULONG ulFirstEntityID);
