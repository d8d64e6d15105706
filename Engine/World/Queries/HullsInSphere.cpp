#include "Engine/World/Queries/HullsInSphere.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Physics/Hulls/ShapeTouch.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Physics/Hulls/CollisionCategory.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Base/Log/Log.h"
#include <cmath>

void wldCollectHullsInSphere(const Vector3f &vPosition, FLOAT fRadius, CDynamicContainer<CHull> &cOut) {
  cOut.PopAll();
  // The grid cannot place a sphere that is not finite (a radius near the
  // float limit overflows as a diameter), and would find nothing anyway.
  const FLOAT fDiameter = 2.0f * fRadius;
  if (!(fRadius >= 0.0f) || !std::isfinite(fDiameter) || !std::isfinite(vPosition.x) ||
      !std::isfinite(vPosition.y) || !std::isfinite(vPosition.z)) {
    conWarning("Hulls were asked for in a sphere of radius %1 at (%2, %3, %4); the radius must not be negative "
               "and the sphere must be finite.\n",
               fRadius, vPosition.x, vPosition.y, vPosition.z);
    return;
  }
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr || pwo->wo_pcdCollision == nullptr) return;
  // The sphere has no category: hulls whose category ignores hulls without
  // one do not touch it.
  CollectHullsTouchingShape(pwo->wo_pcdCollision, QuatVect(Quaternion::Identity(), vPosition),
                            CPrimitiveDesc(PRT_SPHERE, fDiameter, fDiameter, fDiameter), CCollisionCategory(), cOut);
}
