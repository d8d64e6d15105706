#pragma once
// The translucent volumes the lights draw for debugging, with the graphics
// device straight in the light's placement.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"

#define LGT_DEBUG_INNER_COLOR  0x40FFFF3FUL  // a spot light's inner cone
#define LGT_DEBUG_RANGE_COLOR  0x40FFFF7FUL  // the range (outer cone, sphere, influence box)
#define LGT_DEBUG_SHADOW_COLOR 0x40BF7F1FUL  // a distant light's shadow box
#define LGT_DISTANT_PREVIEW_COLOR 0xFFFFFF7FUL

// A cone from the placement along its -Z axis, as long as the range and
// as wide as the full angle (degrees) there.
void lgtDrawDebugCone(const QuatVect &qv, FLOAT fRange, FLOAT fAngle, COLOR col);
void lgtDrawDebugSphere(const QuatVect &qv, FLOAT fRadius, COLOR col);
// A box given in the placement's space.
void lgtDrawDebugBox(const QuatVect &qv, const Box3f &box, COLOR col);
