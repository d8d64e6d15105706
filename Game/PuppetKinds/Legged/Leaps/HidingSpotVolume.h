#pragma once
// The room a hiding spot takes, where a launch onto it may touch down: a
// column's cylinder about its y axis, a bit wider than the column, or the
// box of a wall or ledge along the spot's axes.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

class CHidingSpot;

// Column: at most half the height along the spot's y axis from its
// position, within half the width + 0.1 of the axis. Other types: within
// half the width, height and length along the spot's x, y and z axes.
BOOL lgdIsInHidingSpotVolume(const CHidingSpot &hs, const Vector3f &vPoint);
