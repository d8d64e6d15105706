#include "Engine/Physics/Hulls/Fields/WindHull.h"
#include "Engine/Physics/Hulls/HullSupport.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Game/Environment/WindType.h"

// The stand-in box of a hull without wind type.
static const Box3f _boxNoWind(Vector3f(-1, -1, -1), Vector3f(1, 1, 1));

CDataType *CWindHull::mdGetDataType(void) const { return mdTypeOf<CWindHull>(); }

Vector3f CWindHull::GetWindAt(const Vector3f &vPoint) const {
  if (wh_pwtWind == nullptr) return Vector3f(0, 0, 0);
  return wh_pwtWind->GetWindAt(as_qvAbsPlacement, vPoint);
}

void CWindHull::GetAbsoluteBox(Box3f &box) const {
  if (wh_pwtWind == nullptr) {
    box = _boxNoWind;
    return;
  }
  box = phyBoxAroundPlacedBox(as_qvAbsPlacement, wh_pwtWind->GetLocalBox());
}

void CWindHull::GetLocalBox(Box3f &box) const { box = wh_pwtWind != nullptr ? wh_pwtWind->GetLocalBox() : _boxNoWind; }

BOOL CWindHull::TestRay(CCollisionRayCaster &) { return FALSE; }

void CWindHull::RenderDebug(void) {
  Box3f box;
  GetLocalBox(box);
  phyDrawFieldBox(as_qvAbsPlacement, box, 0xC0FF00FFu);
}
