// The addon base: placement on a model, display name and the editor marker
// drawn and picked through the kind's shapes.

#include "Engine/Model/Addons/BaseModelAddon.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Rendering/Renderables/EditorPickRay.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Base/Math/Algebra/Rotation.h"

// The length is built from squares, so a mirrored stretch gives the same positive size. A stretch
// of (1, 1, 1) has a length of about 1.732 and gives a diameter of about 3.46.
SAddonMarkerShape mdlStretchSphereMarker(const Vector3f &vModelStretch, COLOR col) {
  SAddonMarkerShape ams;
  const FLOAT fDiameter = 2.0f * Length(vModelStretch);
  ams.ams_pd = CPrimitiveDesc(PRT_SPHERE, fDiameter, fDiameter, fDiameter);
  ams.ams_col = col;
  return ams;
}

Box3f CBaseModelAddon::GetLocalBox(void) const { return Box3f(-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f); }

CString CBaseModelAddon::GetName(void) const {
  if (!bma_idName.IsEmpty()) return CString(bma_idName.GetName());
  return CString(GetKindName());
}

// A position of (1, 2, 3) on a model stretched by (2, 1, 0.5) becomes (2, 2, 1.5).
QuatVect CBaseModelAddon::GetPlacement(const Vector3f &vModelStretch) const {
  const Vector3f &v = bma_qvPlacement.v;
  return QuatVect(bma_qvPlacement.q, Vector3f(v.x * vModelStretch.x, v.y * vModelStretch.y, v.z * vModelStretch.z));
}

// The stretch is applied to the addon's offset along the model's own axes first; the model's
// matrix then rotates and moves the result.
QuatVect CBaseModelAddon::GetAbsolutePlacement(const CModelRenderable *pmr) const {
  const Matrix34f mModel = pmr->GetAbsolutePlacement().ToMatrix();
  return mthMatrixToPlacement(mModel * GetPlacement(pmr->GetStretch()).ToMatrix());
}

void CBaseModelAddon::RenderMarkerShapes(const Matrix34f &mModel, const Vector3f &vModelStretch, INDEX iBlendType,
                                         const SAddonMarkerShape *pams, INDEX ctShapes) const {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  pgd->EnableDepthTest();
  pgd->EnableDepthWrite();
  pgd->DisableAlphaTest(FALSE);
  pgd->SetBlendType(iBlendType);
  const Matrix34f mAddon = mModel * GetPlacement(vModelStretch).ToMatrix();
  for (INDEX i = 0; i < ctShapes; i++) {
    const SAddonMarkerShape &ams = pams[i];
    // Read from right to left: the shape's space, the addon's space, then the model's matrix. The
    // stretch moves only the addon's position here, so a kind must already have worked it into the
    // sizes of its shapes.
    pgd->SetObjectPlacement(mAddon * ams.ams_qvPlacement.ToMatrix());
    gfxDrawShape(SGfxShape{(INDEX)ams.ams_pd.pd_prtType, ams.ams_pd.GetSize()}, ams.ams_col, FALSE);
  }
}

namespace {

// A point and a direction brought into the space of a placement.
void ToLocal(const QuatVect &qv, Vector3f &vOrigin, Vector3f &vDirection) {
  // The conjugate equals the inverse only for a unit quaternion, so placements must hold
  // normalised rotations.
  const Quaternion qInverse = qv.q.Conjugate();
  vOrigin = qInverse.Rotate(vOrigin - qv.v);
  // The direction is rotated but not moved and keeps its length, so distances along the ray mean
  // the same in every shape's space.
  vDirection = qInverse.Rotate(vDirection);
}

}  // namespace

BOOL CBaseModelAddon::HitTestMarkerShapes(const Vector3f &vOrigin, const Vector3f &vDirection,
                                          const Vector3f &vModelStretch, const SAddonMarkerShape *pams,
                                          INDEX ctShapes) const {
  Vector3f vAddonOrigin = vOrigin;
  Vector3f vAddonDirection = vDirection;
  ToLocal(GetPlacement(vModelStretch), vAddonOrigin, vAddonDirection);
  BOOL bHit = FALSE;
  for (INDEX i = 0; i < ctShapes; i++) {
    Vector3f vShapeOrigin = vAddonOrigin;
    Vector3f vShapeDirection = vAddonDirection;
    ToLocal(pams[i].ams_qvPlacement, vShapeOrigin, vShapeDirection);
    // The interval holds the distances where the ray enters and leaves the shape. With a small
    // positive minimum, 3 to 5 offers 3, while -1 to 2 starts inside and offers 2.
    const Box1f box = pams[i].ams_pd.IntersectRay(vShapeOrigin, vShapeDirection);
    if (box.IsEmpty()) continue;
    // The first crossing past the minimum: a ray from inside the marker
    // hits its far side.
    const FLOAT fHit = box.x0 > ren_fPickMinDistance ? box.x0 : box.x1;
    // The loop goes on after a hit, so every shape gets to offer its distance to the pick window.
    if (renAcceptPickHit(fHit)) bHit = TRUE;
  }
  return bHit;
}
