#pragma once
// The hulls near a soft body, refilled for each of its sub-steps: the
// primitive hulls it is pushed out of and the field hulls (wind and force
// fields) that blow it. One pair of lists serves every soft body; main
// thread only.
//
//   phyCollectSoftBodyCandidates(boxWorld);
//   const Vector3f vWind = phySoftBodyFieldAt(vWorldPoint);
//   for (CPrimitiveHull *phu : phyGetSoftBodyPrimitives()) ...

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CHull;
class CPrimitiveHull;

// Refills both lists with the hulls of the current world's collision domain
// whose absolute boxes overlap the world box (touching counts); empty
// without a world or grid.
void phyCollectSoftBodyCandidates(const Box3f &boxWorld);
// Empties both lists (the hulls they name may go away).
void phyClearSoftBodyCandidates(void);
const CDynamicContainer<CPrimitiveHull> &phyGetSoftBodyPrimitives(void);
// Wind and force-field hulls.
const CDynamicContainer<CHull> &phyGetSoftBodyFields(void);
// The sum of the fields at a world point of the collected field hulls whose
// absolute boxes contain it (bounds included); a hull without a field adds
// nothing.
Vector3f phySoftBodyFieldAt(const Vector3f &vWorldPoint);
