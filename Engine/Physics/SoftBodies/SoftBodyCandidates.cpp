/*
 * Gathers the hulls around a world box and sorts them by type into two shared lists, one of
 * obstacles and one of winds. A collection has to come before the lists or the wind are read, and
 * it replaces what the previous one found. The getters return references to these same lists, so
 * their contents change with the next collect or clear.
 */
#include "Engine/Physics/SoftBodies/SoftBodyCandidates.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Hulls/Fields/WindHull.h"
#include "Engine/Physics/Domains/CollisionDomain.h"
#include "Engine/Physics/Collision/CollisionGrid.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"

static CDynamicContainer<CPrimitiveHull> _cphuPrimitives;
static CDynamicContainer<CWindHull> _cwhWinds;
static CDynamicContainer<CHull> _chuNear;

static BOOL BoxesOverlap(const Box3f &a, const Box3f &b) {
  // Boxes overlap only if their ranges meet on all three axes; the <= makes touching faces count.
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1 && a.z0 <= b.z1 && b.z0 <= a.z1;
}

static BOOL BoxContains(const Box3f &box, const Vector3f &v) {
  return v.x >= box.x0 && v.x <= box.x1 && v.y >= box.y0 && v.y <= box.y1 && v.z >= box.z0 && v.z <= box.z1;
}

void phyClearSoftBodyCandidates(void) {
  _cphuPrimitives.PopAll();
  _cwhWinds.PopAll();
  _chuNear.PopAll();
}

void phyCollectSoftBodyCandidates(const Box3f &boxWorld) {
  phyClearSoftBodyCandidates();
  CWorld *pwo = wldGetCurrentWorld();
  if (pwo == nullptr || pwo->wo_pcdCollision == nullptr) return;
  const CCollisionGrid *pcg = pwo->wo_pcdCollision->cd_pcgCollisionGrid;
  if (pcg == nullptr) return;
  GetCollisionHullsNearBox(pcg, nullptr, _chuNear, boxWorld);
  for (INDEX i = 0; i < _chuNear.Count(); i++) {
    CHull *phu = _chuNear[i];
    if (phu == nullptr) continue;
    Box3f boxHull;
    phu->GetAbsoluteBox(boxHull);
    // Tests the hull's own box, so the result does not depend on how closely the grid query fits
    // boxWorld.
    if (!BoxesOverlap(boxHull, boxWorld)) continue;
    CDataType *pdt = phu->mdGetDataType();
    // The reflected type decides which static_cast is valid; a hull of neither type is dropped.
    if (mdIsDerivedFrom(pdt, mdTypeOf<CPrimitiveHull>())) {
      _cphuPrimitives.Add(static_cast<CPrimitiveHull *>(phu));
    } else if (mdIsDerivedFrom(pdt, mdTypeOf<CWindHull>())) {
      _cwhWinds.Add(static_cast<CWindHull *>(phu));
    }
  }
  // The scratch list is emptied at once so that it holds no hull pointers between collections.
  _chuNear.PopAll();
}

const CDynamicContainer<CPrimitiveHull> &phyGetSoftBodyPrimitives(void) { return _cphuPrimitives; }
const CDynamicContainer<CWindHull> &phyGetSoftBodyWinds(void) { return _cwhWinds; }

Vector3f phySoftBodyWindAt(const Vector3f &vWorldPoint) {
  Vector3f vWind(0, 0, 0);
  for (INDEX i = 0; i < _cwhWinds.Count(); i++) {
    const CWindHull *phu = _cwhWinds[i];
    Box3f box;
    phu->GetAbsoluteBox(box);
    // Winds add up where their boxes overlap: (1, 0, 0) and (0, 0, 2) give (1, 0, 2).
    if (BoxContains(box, vWorldPoint)) vWind += phu->GetWindAt(vWorldPoint);
  }
  return vWind;
}
