/*
 * Gives template drawing and picking their shared steps: moving a ray into a shape's frame,
 * testing it against the editor's pick ray, and preparing the device.
 */
#include "Engine/Physics/Templates/TemplateTools.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Rendering/Renderables/EditorPickRay.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Graphics/GfxDevice.h"

void phyRayIntoPlacement(const QuatVect &qv, const Vector3f &vOrigin, const Vector3f &vDirection,
                         Vector3f &vLocalOrigin, Vector3f &vLocalDirection) {
  // For a pure rotation the transpose is the inverse. Lengths are kept, so local hit distances
  // hold in world space.
  const Matrix33f mInverse = mthQuaternionToMatrix(qv.q).Transposed();
  vLocalOrigin = mInverse * (vOrigin - qv.v);
  vLocalDirection = mInverse * vDirection;
}

BOOL phyPickShape(const QuatVect &qvPlacement, const Vector3f &vOrigin, const Vector3f &vDirection,
                  const CPrimitiveDesc &pd) {
  Vector3f vLocalOrigin, vLocalDirection;
  phyRayIntoPlacement(qvPlacement, vOrigin, vDirection, vLocalOrigin, vLocalDirection);
  const Box1f boxHit = pd.IntersectRay(vLocalOrigin, vLocalDirection);
  SEditorPickRay &epr = renEditorPickRay;
  const FLOAT fEntry = boxHit.x0;
  // With a minimum of 1 and a nearest of 5, an entry at 3 wins and a later one at 4 fails. The
  // negated test also rejects NaN.
  if (boxHit.x0 > boxHit.x1 || !(fEntry > epr.epr_fMinDistance && fEntry < epr.epr_fNearest)) return FALSE;
  epr.epr_fNearest = fEntry;
  return TRUE;
}

void phyBeginTemplateDrawing(const QuatVect &qvPlacement) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  pgd->SetObjectPlacement(qvPlacement.ToMatrix());
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  pgd->EnableDepthTest();
  pgd->DisableDepthWrite();
}
