#pragma once
// For tests of primitive hulls and rays: a current world whose hulls are
// deleted when the test ends, and primitive hulls made in one call.

#include "Engine/Physics/Tests/Support/PhysicsTestHull.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"

// A primitive hull of a shape at a placement; activated into the current
// world's domain when asked.
CPrimitiveHull *phytNewPrimitiveHull(const CPrimitiveDesc &pd, const QuatVect &qvPlacement, BOOL bActivate = TRUE);
inline CPrimitiveHull *phytNewPrimitiveHull(const CPrimitiveDesc &pd, const Vector3f &vPosition,
                                            BOOL bActivate = TRUE) {
  return phytNewPrimitiveHull(pd, QuatVect(Quaternion::Identity(), vPosition), bActivate);
}

class PrimitiveWorldFixture : public PhysicsWorldFixture {
protected:
  void TearDown() override;
};
