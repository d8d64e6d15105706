/*
 * Gives a shapeless hull a constant box for the grid and a unit sphere for rays. The box ignores
 * the placement, while ray tests and debug drawing follow it. TestRay changes the caster only when
 * its hit is nearer than the one already held, so hulls can be tested in turn.
 */
#include "Engine/Physics/Hulls/DummyHull.h"
#include "Engine/Physics/Hulls/HullSupport.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Physics/Rays/RayCaster.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataType.h"

// Where a placeholder stands in the grid, wherever it is placed.
static const Box3f _boxDummy(Vector3f(0, 0, 0), Vector3f(1, 1, 1));

CDataType *CDummyHull::mdGetDataType(void) const { return mdTypeOf<CDummyHull>(); }

void CDummyHull::GetAbsoluteBox(Box3f &box) const { box = _boxDummy; }

void CDummyHull::GetLocalBox(Box3f &box) const { box = _boxDummy; }

BOOL CDummyHull::TestRay(CCollisionRayCaster &crc) {
  const Matrix33f mR = mthQuaternionToMatrix(as_qvAbsPlacement.q);
  const Matrix33f mRT = mR.Transposed();
  // The transpose of a rotation is its inverse. Lengths are kept, so the distance found in the
  // hull's frame also holds along the world ray.
  const Vector3f vOrigin = mRT * (crc.rca_vOrigin - as_qvAbsPlacement.v);
  const Vector3f vDirection = mRT * crc.rca_vDirection;
  const CPrimitiveDesc pd(PRT_SPHERE, 1.0f, 1.0f, 1.0f);
  // Always thin: the caster's test radius is not looked at.
  const Box1f t = pd.IntersectRay(vOrigin, vDirection);
  // Written as a negated range so that a NaN distance, which fails both comparisons, counts as a
  // miss.
  if (!(crc.rca_fMinDistance < t.x0 && t.x0 < crc.rca_fHitDistance)) return FALSE;
  crc.rca_fHitDistance = t.x0;
  crc.crc_vHitNormal = mR * pd.GetNormal(vOrigin + vDirection * t.x0);
  crc.crc_psmHitMaterial = nullptr;
  return TRUE;
}

void CDummyHull::RenderDebug(void) {
  if (phyBeginHullDebugDraw(as_qvAbsPlacement) == nullptr) return;
  gfxDrawShape(SGfxShape{GFX_SHAPE_SPHERE, Vector3f(0.25f, 0.25f, 0.25f)}, 0xC0FF00FFu, FALSE);
}

static constexpr SDeclRecord _adrDummyHull[] = {
  mdStruct<CDummyHull>("CDummyHull").Base("CHull"),
};
MD_DECLARE_BLOCK("Engine", "Physics/Hulls/DummyHull", _adrDummyHull);
