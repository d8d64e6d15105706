#pragma once
// CPattern: the offsets of the bullets of one volley in the plane across
// the shot (x to the right, y up, at one metre). A copy copies the offsets.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Containers/StaticArray.h"

class CDataType;

class CPattern {
public:
  CStaticArray<Vector2f> pat_avPattern;

  INDEX Count(void) const { return pat_avPattern.Count(); }
  // The offset of bullet i of a volley: the points in turn; zero without
  // points.
  Vector2f GetOffset(INDEX iBullet) const;
};
