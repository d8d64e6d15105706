#include "Engine/Physics/Hulls/Fields/ForceFieldHull.h"
#include "Engine/Physics/Hulls/HullSupport.h"
#include "Engine/Reflection/Types/DataType.h"

// A box read or made without one is empty at the origin rather than
// whatever the memory held.
CForceFieldHull::CForceFieldHull() : hu_boxField(Vector3f(0, 0, 0), Vector3f(0, 0, 0)) {}

CDataType *CForceFieldHull::mdGetDataType(void) const { return mdTypeOf<CForceFieldHull>(); }

void CForceFieldHull::GetAbsoluteBox(Box3f &box) const {
  box = phyBoxAroundPlacedBox(as_qvAbsPlacement, hu_boxField);
}

void CForceFieldHull::GetLocalBox(Box3f &box) const { box = hu_boxField; }

BOOL CForceFieldHull::TestRay(CCollisionRayCaster &) { return FALSE; }

void CForceFieldHull::RenderDebug(void) {
  phyDrawFieldBox(as_qvAbsPlacement, hu_boxField, (as_ulFlags & ASF_ACTIVE) ? 0x80FFFF00u : 0x803F3F3Fu);
}
