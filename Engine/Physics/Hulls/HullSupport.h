#pragma once
// What the hull kinds share: the world box around a placed box and the
// set-up of their debug drawing.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"

// The axis-aligned box around a box given in a placement's frame.
Box3f phyBoxAroundPlacedBox(const QuatVect &qv, const Box3f &boxLocal);
// Whether a box read from outside is one: every bound finite and no
// minimum above its maximum (a flat box is one).
BOOL phyIsSoundBox(const Box3f &box);
class CGfxDevice;
// Readies the device for a hull's translucent debug shape at a placement;
// null when there is no device.
CGfxDevice *phyBeginHullDebugDraw(const QuatVect &qv);
// Draws a box of the given box's extents centred on the placement (the
// box's own centre is not applied), translucent, in a colour 0xAARRGGBB.
void phyDrawFieldBox(const QuatVect &qv, const Box3f &box, COLOR col);
