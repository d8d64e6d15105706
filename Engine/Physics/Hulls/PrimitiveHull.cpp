#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Hulls/HullSupport.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <cmath>

CDataType *CPrimitiveHull::mdGetDataType(void) const { return mdTypeOf<CPrimitiveHull>(); }

void CPrimitiveHull::SetMaterial(CResource *pres, FLOAT fMass) {
  if (pres != nullptr) {
    // Only a material becomes the material, from a file or not: a file's
    // resource of another kind read as one would read past its object.
    if (mdIsDerivedFrom(pres->mdGetDataType(), mdTypeOf<CMaterialAttributes>())) {
      hu_pmaMaterial = static_cast<CMaterialAttributes *>(pres);
    } else {
      hu_pmaMaterial = nullptr;
    }
  }
  CMaterialAttributes *pma = hu_pmaMaterial.Get();
  const FLOAT fDensity = pma != nullptr ? pma->ma_fBuoyancyDensity : 10000.0f;
  const FLOAT fVolume = hu_pdPrimitive.GetVolume();
  // A shape without volume (cones, ellipsoids, empty shapes) floats as its
  // material does, rather than with an undefined factor.
  if (!(fVolume > 0.0f) || !(fDensity != 0.0f)) {
    hu_fBuoyancyAdjustment = 1.0f;
    return;
  }
  hu_fBuoyancyAdjustment = (fMass / fVolume) / fDensity;
}

CMaterialAttributes *CPrimitiveHull::GetMaterial(void) { return hu_pmaMaterial.Get(); }

void CPrimitiveHull::GetAbsoluteBox(Box3f &box) const {
  box = phyBoxAroundPlacedBox(as_qvAbsPlacement, hu_pdPrimitive.GetBoundingBox());
}

void CPrimitiveHull::GetLocalBox(Box3f &box) const {
  box = hu_pdPrimitive.GetBoundingBox();
  if (hu_bWalkingSupport) box.y0 = (box.y0 + box.y1) * 0.5f;
}

void CPrimitiveHull::GetRayShape(CPrimitiveDesc &pd, Vector3f &vCenter) const {
  pd = hu_pdPrimitive;
  vCenter = as_qvAbsPlacement.v;
  if (!hu_bWalkingSupport) return;
  const Vector3f vAxisY = as_qvAbsPlacement.q.Rotate(Vector3f(0, 1, 0));
  vCenter = vCenter + vAxisY * (hu_pdPrimitive.pd_fSizeY * 0.25f);
  pd.pd_fSizeY = hu_pdPrimitive.pd_fSizeY * 0.5f;
}

// Whether the ray certainly finds no acceptable distance: it passes the
// sphere around the shape's box (grown by the test radius) too far away, or
// only outside the caster's window. A cheap answer for most hulls a cast
// reaches; the margin covers rounding, so no hit is lost.
static BOOL MissesBoundingSphere(const CCollisionRayCaster &crc, const CPrimitiveDesc &pd, const Vector3f &vCenter) {
  // Kinds without a shape answer {0, 0} wherever the ray is.
  if (pd.pd_prtType < PRT_SPHERE || pd.pd_prtType > PRT_ELLIPSOID) return FALSE;
  const Vector3f &vD = crc.rca_vDirection;
  const FLOAT fDD = Dot(vD, vD);
  if (!(fDD > 1e-20f)) return FALSE;
  const Box3f box = pd.GetBoundingBox();
  const Vector3f vHalf = (box.Max() - box.Min()) * 0.5f;
  const FLOAT fRadius = (std::sqrt(Dot(vHalf, vHalf)) + std::max(crc.crc_fTestRadius, 0.0f)) * 1.001f + 1e-4f;
  const Vector3f vW = vCenter - crc.rca_vOrigin;
  const FLOAT fWD = Dot(vW, vD);
  const FLOAT fDistance2 = Dot(vW, vW) - fWD * fWD / fDD;
  if (!(fDistance2 <= fRadius * fRadius)) return std::isfinite(fDistance2);
  // Every distance the shape gives lies within the sphere's reach.
  const FLOAT fClosest = fWD / fDD;
  const FLOAT fReach = fRadius / std::sqrt(fDD);
  return fClosest + fReach <= crc.rca_fMinDistance || fClosest - fReach >= crc.rca_fHitDistance;
}

BOOL CPrimitiveHull::TestRay(CCollisionRayCaster &crc) {
  CPrimitiveDesc pd;
  Vector3f vCenter;
  GetRayShape(pd, vCenter);
  if (MissesBoundingSphere(crc, pd, vCenter)) return FALSE;
  const Matrix33f mR = mthQuaternionToMatrix(as_qvAbsPlacement.q);
  const Matrix33f mRT = mR.Transposed();
  const Vector3f vOrigin = mRT * (crc.rca_vOrigin - vCenter);
  const Vector3f vDirection = mRT * crc.rca_vDirection;
  Box1f t;
  if (crc.crc_fTestRadius > 0.0f) {
    t = pd.IntersectThickRay(vOrigin, vDirection, crc.crc_fTestRadius);
    // A swept sphere that starts inside hits at once.
    if (crc.rca_bUseSweptSphere && t.x0 < 0.0f && 0.0f < t.x1) t = Box1f(0.0f, 0.0f);
  } else {
    t = pd.IntersectRay(vOrigin, vDirection);
  }
  FLOAT fHit;
  BOOL bBackface = FALSE;
  if (crc.rca_fMinDistance < t.x0 && t.x0 < crc.rca_fHitDistance) {
    fHit = t.x0;
  } else if (crc.rca_bCheckBackfaces && crc.rca_fMinDistance < t.x1 && t.x1 < crc.rca_fHitDistance) {
    fHit = t.x1;
    bBackface = TRUE;
  } else {
    return FALSE;
  }
  crc.rca_fHitDistance = fHit;
  const Vector3f vHitLocal = mRT * (crc.GetHitPoint() - vCenter);
  crc.crc_vHitNormal = mR * pd.GetNormal(vHitLocal);
  crc.crc_bHitDoubleSided = FALSE;
  crc.crc_psmHitMaterial = hu_pmaMaterial.Get();
  crc.rca_bHitBackface = bBackface;
  return TRUE;
}

COLOR CPrimitiveHull::GetDebugColor(void) {
  if (hu_pboBody != nullptr) {
    if (hu_pboBody->as_ulFlags & ASF_ACTIVE) return 0xFFFF00;
    if (hu_pboBody->as_ulFlags & ASF_JUSTSLEPT) {
      hu_pboBody->as_ulFlags &= ~(ULONG)ASF_JUSTSLEPT;
      return 0xFF0000;
    }
    return 0x3F3F3F;
  }
  if (as_ulFlags & ASF_WASTESTED) {
    as_ulFlags &= ~(ULONG)ASF_WASTESTED;
    return 0xFF7FFF;
  }
  return 0x0000BF;
}

void CPrimitiveHull::RenderDebug(void) {
  const COLOR col = GetDebugColor();
  CGfxDevice *pgd = phyBeginHullDebugDraw(as_qvAbsPlacement);
  if (pgd == nullptr) return;
  if (!hu_bWalkingSupport) {
    const CPrimitiveDesc &pd = hu_pdPrimitive;
    gfxDrawShape(SGfxShape{(INDEX)pd.pd_prtType, pd.GetSize()}, 0xC0000000u | col, FALSE);
    return;
  }
  // The support's upper half, raised along the world's y axis.
  const Vector3f vSize(hu_pdPrimitive.pd_fSizeX, hu_pdPrimitive.pd_fSizeY * 0.5f, hu_pdPrimitive.pd_fSizeZ);
  const QuatVect qvRaised(as_qvAbsPlacement.q,
                          as_qvAbsPlacement.v + Vector3f(0, hu_pdPrimitive.pd_fSizeY * 0.25f, 0));
  pgd->SetObjectPlacement(qvRaised.ToMatrix());
  gfxDrawShape(SGfxShape{GFX_SHAPE_BOX, vSize}, 0x40000000u | col, FALSE);
}

static constexpr SDeclMember _admPrimitiveHull[] = {
  MD_MEMBER(CPrimitiveHull, hu_pdPrimitive, "CPrimitiveDesc"),
  MD_MEMBER(CPrimitiveHull, hu_pmaMaterial, mdByIndex(0)),
  MD_MEMBER(CPrimitiveHull, hu_fBuoyancyAdjustment, "FLOAT"),
  MD_MEMBER(CPrimitiveHull, hu_bUseRollingFriction, "BOOL"),
  MD_MEMBER(CPrimitiveHull, hu_bWalkingSupport, "BOOL"),
};
static constexpr SDeclRecord _adrPrimitiveHull[] = {
  mdSmartPointerType(0, "Ptr<CMaterialAttributes>", "CMaterialAttributes"),
  mdStruct<CPrimitiveHull>("CPrimitiveHull").Base("CHull").Members(_admPrimitiveHull),
};
MD_DECLARE_BLOCK("Engine", "Physics/Hulls/PrimitiveHull", _adrPrimitiveHull);
