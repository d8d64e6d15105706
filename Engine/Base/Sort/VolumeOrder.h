#pragma once
// The order of boxes by their volume, smallest first: how the sound sync
// list finds the smallest environment box around its listener.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"

// (max y - min y) x (max x - min x) x (max z - min z), each step in single
// precision.
inline FLOAT mthBoxVolume(const Box3f &box) {
  const FLOAT fYX = (box.y1 - box.y0) * (box.x1 - box.x0);
  return fYX * (box.z1 - box.z0);
}

// Negative, zero or positive as the first box's volume is smaller than,
// equal to or larger than the second's.
inline INDEX mthCompareBoxVolumes(const Box3f &box1, const Box3f &box2) {
  const FLOAT fDifference = mthBoxVolume(box1) - mthBoxVolume(box2);
  return fDifference < 0.0f ? -1 : (fDifference > 0.0f ? 1 : 0);
}
