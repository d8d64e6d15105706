#include "Engine/Physics/Hulls/Fields/FluidHull.h"
#include "Engine/Physics/Hulls/HullSupport.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Base/Math/Geometry/Intersection.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Reflection/Types/DataType.h"

// A box read or made without one is empty at the origin rather than
// whatever the memory held.
CFluidHull::CFluidHull() : hu_boxFluid(Vector3f(0, 0, 0), Vector3f(0, 0, 0)) {}

CDataType *CFluidHull::mdGetDataType(void) const { return mdTypeOf<CFluidHull>(); }

FLOAT CFluidHull::GetDensity(void) const {
  const CMaterialAttributes *pma = hu_pmaMaterial.Get();
  return pma != nullptr ? pma->ma_fBuoyancyDensity : PHY_DEFAULT_FLUID_DENSITY;
}

FLOAT CFluidHull::GetDampingFactor(void) const {
  const CMaterialAttributes *pma = hu_pmaMaterial.Get();
  return pma != nullptr ? pma->ma_fDampingFactor : 1.0f;
}

void CFluidHull::GetAbsoluteBox(Box3f &box) const { box = phyBoxAroundPlacedBox(as_qvAbsPlacement, hu_boxFluid); }

void CFluidHull::GetLocalBox(Box3f &box) const { box = hu_boxFluid; }

BOOL CFluidHull::TestRay(CCollisionRayCaster &crc) {
  if (!crc.crc_bTestFluids) return FALSE;
  const Matrix33f mR = mthQuaternionToMatrix(as_qvAbsPlacement.q);
  const Matrix33f mRT = mR.Transposed();
  const Vector3f vOrigin = mRT * (crc.rca_vOrigin - as_qvAbsPlacement.v);
  const Vector3f vDirection = mRT * crc.rca_vDirection;
  // Thick rays and the normal measure from the fluid box's own centre, so a
  // box that is not centred on the hull is hit where it lies.
  const Vector3f vCenter = (hu_boxFluid.Min() + hu_boxFluid.Max()) * 0.5f;
  const Vector3f vSize = hu_boxFluid.Max() - hu_boxFluid.Min();
  Box1f t;
  if (crc.crc_fTestRadius > 0.0f) {
    const CPrimitiveDesc pd(PRT_BOX, vSize.x, vSize.y, vSize.z);
    t = pd.IntersectThickRay(vOrigin - vCenter, vDirection, crc.crc_fTestRadius);
  } else {
    t = mthIntersectRayBox(Ray3f(vOrigin, vDirection), hu_boxFluid);
  }
  if (!(crc.rca_fMinDistance < t.x0 && t.x0 < crc.rca_fHitDistance)) return FALSE;
  crc.rca_fHitDistance = t.x0;
  const Vector3f vHitLocal = vOrigin + vDirection * t.x0 - vCenter;
  crc.crc_vHitNormal = mR * mthBoxFaceNormal(vHitLocal, vSize.x, vSize.y, vSize.z);
  // A fluid has no surface material; one left from a farther hull is not
  // this hit's.
  crc.crc_psmHitMaterial = nullptr;
  return TRUE;
}

void CFluidHull::RenderDebug(void) {
  phyDrawFieldBox(as_qvAbsPlacement, hu_boxFluid, (as_ulFlags & ASF_ACTIVE) ? 0x80FFFF00u : 0x803F3F3Fu);
}
