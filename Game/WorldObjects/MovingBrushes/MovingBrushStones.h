#pragma once
// The stone debris of a moving brush whose model has no destruction
// entries: where each stone starts, how it is thrown and which of the four
// stone models it is, drawn from the engine's global random generator.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Geometry/Box.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include <vector>

struct SMovingBrushStone {
  INDEX mbs_iModel = 0;  // into mbr_astrStoneModels
  Vector3f mbs_vPosition = Vector3f(0, 0, 0);
  Vector3f mbs_vLaunchVelocity = Vector3f(0, 0, 0);
  Vector3f mbs_vLaunchRotationEul = Vector3f(0, 0, 0);
  FLOAT mbs_fStretch = 1.0f;
};

// The stones of a brush with that local box at that placement: each starts
// inside the box turned into the world, and is half the size of an equal
// share of the box's volume (times the cube factor) across; the candy
// effect spreads and lifts the throws. None for a count of 0 or less or an
// empty box.
void mbrPlanStones(const Box3f &boxLocal, const QuatVect &qvPlacement, INDEX ctStones, FLOAT fCubeFactor,
                   FLOAT fCandyEffect, std::vector<SMovingBrushStone> &ambs);
