#pragma once
// A spot where water distorts what lies behind it: a strength over a
// rectangle about a point, in the plane of the water. A plain record:
// nothing is set when it is made.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"

struct WaterDistorsion {
  FLOAT wd_fStrength;
  Vector2f wd_vSize;
  Vector2f wd_vPoint;
};
