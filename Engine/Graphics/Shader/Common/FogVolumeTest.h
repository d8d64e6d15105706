#pragma once
// Whether the current fog volume fogs the object being drawn: the viewer is
// in it, the object meets it, or it lies on a sight line from the viewer to
// the object's centre or a corner.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Vector.h"

// Every output is set to its unfogged value first: colour 0, identity
// placement, empty box, density and gradient 0, masks 1.
BOOL shaGetObjectFogVolume(Vector4f &vColor, Matrix34f &mPlacement, Box3f &boxFog, FLOAT &fDensity,
                           FLOAT &fGradient, FLOAT &fMultiplyMask, FLOAT &fAlphaMask);
