#pragma once
// The hulls near a soft body, refilled for each of its sub-steps: the
// primitive hulls it is pushed out of and the wind hulls that blow it. One
// pair of lists serves every soft body; main thread only.
//
//   phyCollectSoftBodyCandidates(boxWorld);
//   const Vector3f vWind = phySoftBodyWindAt(vWorldPoint);
//   for (CPrimitiveHull *phu : phyGetSoftBodyPrimitives()) ...

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CPrimitiveHull;
class CWindHull;

// Refills both lists with the hulls of the current world's collision domain
// whose absolute boxes overlap the world box (touching counts); empty
// without a world or grid.
void phyCollectSoftBodyCandidates(const Box3f &boxWorld);
// Empties both lists (the hulls they name may go away).
void phyClearSoftBodyCandidates(void);
const CDynamicContainer<CPrimitiveHull> &phyGetSoftBodyPrimitives(void);
const CDynamicContainer<CWindHull> &phyGetSoftBodyWinds(void);
// The sum of the winds at a world point of the collected wind hulls whose
// absolute boxes contain it (bounds included); a hull without a wind type
// adds nothing.
Vector3f phySoftBodyWindAt(const Vector3f &vWorldPoint);
