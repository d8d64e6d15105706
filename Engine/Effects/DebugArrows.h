#pragma once
// Arrows for editor and debug drawing: a cylinder shaft and a cone head from
// one point to another, in the current model space of the graphics device.
// Destruction effects mark their placements and launch directions with
// them; debug objects draw vectors and coordinate frames with them.
//
//   dbgDrawArrow(vFrom, vTo, 0.015f, 0.03f, 1.0f, 0xFFFF0000, FALSE);
//
// Main thread only, while a device is current.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"

// Draws nothing when the points coincide or the scale is 0. The head is
// head size / scale long and the shaft takes the rest; an arrow shorter than
// its head is all head. The flag draws both sides of the shapes.
void dbgDrawArrow(const Vector3f &vFrom, const Vector3f &vTo, FLOAT fShaftWidth, FLOAT fHeadSize, FLOAT fScale,
                  COLOR col, BOOL bDoubleSided);

// The three axes of a frame as unit arrows from its origin: x red, y green,
// z blue.
void dbgDrawAxes(const Matrix34f &mFrame);
