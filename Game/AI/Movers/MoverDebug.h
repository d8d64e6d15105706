#pragma once
// What moving types show while debugging is allowed and the category
// "Character movers" is on: their ranges as spheres owned by the brain.
// Nothing here changes how a mover moves.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Text/String.h"

class SMoveCharacter;

// Whether movers show their debug objects now.
BOOL aiIsMoverDebugActive(void);
// The brain's sphere of the name (made and listed on first use): the radius
// around the centre in the colour. Nothing without a brain.
void aiSetMoverDebugSphere(SMoveCharacter *pmc, const char *strName, const Vector3f &vCenter, FLOAT fRadius,
                           COLOR col);
// The brain's point of the name (made and listed on first use).
void aiSetMoverDebugPoint(SMoveCharacter *pmc, const char *strName, const Vector3f &vPoint, COLOR col);
// Removes the brain's mover debug object of the name.
void aiRemoveMoverDebugObject(SMoveCharacter *pmc, const char *strName);
// The brain's spheres of the names around the centre, one per radius, while
// mover debugging is on; else they are removed.
void aiShowMoverRanges(SMoveCharacter *pmc, const Vector3f &vCenter, const char *const *astrNames,
                       const FLOAT *afRadii, INDEX ctRanges);
