#pragma once
// What flocking and the feelers show of a puppet while debugging is
// allowed and their category is active.

#include "Game/Puppet/PuppetConstants.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CPuppetEntity;

// Whether the neighbours' category shows; when it does not, the puppet's
// neighbour objects are gone.
BOOL flkBeginNeighbourDisplay(CPuppetEntity *pen);
// One neighbour's factor and wanted distance, and a point of that size
// half a metre above the puppet.
void flkShowNeighbour(CPuppetEntity *pen, const Vector3f &vPos, FLOAT fFactor, FLOAT fDesiredDistance);

// Whether the feelers' category shows; either way the puppet's old
// feeler objects are gone.
BOOL flkBeginFeelerDisplay(CPuppetEntity *pen);
void flkShowFeelerVector(CPuppetEntity *pen, const char *strName, const Vector3f &vOrigin, const Vector3f &vDir,
                         COLOR col);
void flkShowFeelerFloat(CPuppetEntity *pen, const char *strName, FLOAT fValue);
