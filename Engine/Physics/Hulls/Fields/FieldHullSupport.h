#pragma once
// What the field hulls share: the world box around a placed box and the
// debug drawing of a box at a hull's placement.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Box.h"
#include "Engine/Base/Math/Quaternion.h"

// The axis-aligned box around a box given in a placement's frame.
Box3f phyBoxAroundPlacedBox(const QuatVect &qv, const Box3f &boxLocal);
// Draws a box of the given box's extents centred on the placement (the
// box's own centre is not applied), translucent, in a colour 0xAARRGGBB.
void phyDrawFieldBox(const QuatVect &qv, const Box3f &box, COLOR col);
