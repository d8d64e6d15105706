/*
 * Answers wind and box queries for a placed wind type by delegating to the type behind wh_pwtWind.
 * The point test works in hull space, while the wind type itself is asked with the world point and
 * the placement.
 */
#include "Engine/Physics/Hulls/Fields/WindHull.h"
#include "Engine/Physics/Hulls/HullSupport.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Game/Environment/Wind/WindTypes.h"

// The stand-in box of a hull without wind type.
static const Box3f _boxNoWind(Vector3f(-1, -1, -1), Vector3f(1, 1, 1));

CDataType *CWindHull::mdGetDataType(void) const { return mdTypeOf<CWindHull>(); }

Vector3f CWindHull::GetWindAt(const Vector3f &vPoint) const {
  if (wh_pwtWind == nullptr) return Vector3f(0, 0, 0);
  // The field ends at the type's box (bounds included), turned with the hull.
  const Vector3f vLocal = as_qvAbsPlacement.q.Conjugate().Rotate(vPoint - as_qvAbsPlacement.v);
  const Box3f box = wh_pwtWind->GetBox();
  // Written as a negated conjunction so that a NaN coordinate, which fails every comparison, also
  // gives no wind.
  if (!(vLocal.x >= box.x0 && vLocal.x <= box.x1 && vLocal.y >= box.y0 && vLocal.y <= box.y1 && vLocal.z >= box.z0 &&
        vLocal.z <= box.z1)) {
    return Vector3f(0, 0, 0);
  }
  return wh_pwtWind->GetWindVelocity(as_qvAbsPlacement, vPoint);
}

void CWindHull::GetAbsoluteBox(Box3f &box) const {
  if (wh_pwtWind == nullptr) {
    box = _boxNoWind;
    return;
  }
  box = phyBoxAroundPlacedBox(as_qvAbsPlacement, wh_pwtWind->GetBox());
}

void CWindHull::GetLocalBox(Box3f &box) const { box = wh_pwtWind != nullptr ? wh_pwtWind->GetBox() : _boxNoWind; }

BOOL CWindHull::TestRay(CCollisionRayCaster &) { return FALSE; }

void CWindHull::RenderDebug(void) {
  Box3f box;
  GetLocalBox(box);
  phyDrawFieldBox(as_qvAbsPlacement, box, 0xC0FF00FFu);
}
