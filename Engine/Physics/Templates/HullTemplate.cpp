/*
 * Turns a stored primitive description into a hull, and answers tools' questions about its mass,
 * box, drawing and picking from that same description. Stretch is applied only to the hull being
 * created; the template keeps its own sizes, so one template can serve parts stretched
 * differently.
 */
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Engine/Physics/Templates/TemplateTools.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include <cmath>

CHullTemplate::CHullTemplate() : hut_qvRelPlacement(QuatVect::Identity()) {}

void CHullTemplate::GetLocalBox(Box3f &box) const { box = Box3f(-0.01f, -0.01f, -0.01f, 0.01f, 0.01f, 0.01f); }

CHull *CPrimitiveHullTemplate::CreateHull(CResource *pmaMaterial, FLOAT fMass, const Vector3f &vStretch) const {
  CPrimitiveHull *phu = new (mdTypeOf<CPrimitiveHull>()) CPrimitiveHull;
  // A mirrored part keeps its shape: a primitive is symmetric, and a
  // negative size would give it a negative volume and an inside-out box.
  const CPrimitiveDesc &pd = pht_pdPrimitive;
  // Each size is scaled by the stretch's magnitude: a size of 2 with a stretch of -1.5 gives 3.
  phu->SetShape(CPrimitiveDesc(pd.pd_prtType, pd.pd_fSizeX * std::fabs(vStretch.x),
                               pd.pd_fSizeY * std::fabs(vStretch.y), pd.pd_fSizeZ * std::fabs(vStretch.z)));
  phu->SetMaterial(pmaMaterial, fMass);
  phu->hu_iPartIndex = hut_iPartIndex;
  phu->hu_bUseRollingFriction = pht_bUseRollingFriction;
  phu->hu_bWalkingSupport = pht_bWalkingSupport;
  return phu;
}

void CPrimitiveHullTemplate::SetSize(const Vector3f &vSize) {
  pht_pdPrimitive.pd_fSizeX = vSize.x;
  pht_pdPrimitive.pd_fSizeY = vSize.y;
  pht_pdPrimitive.pd_fSizeZ = vSize.z;
}

void CPrimitiveHullTemplate::GetMassProperties(FLOAT fDensity, FLOAT &fMass, Vector3f &vInertia) const {
  // The mass must be worked out first, as the inertia is computed from it. A 1 x 2 x 3 box at
  // density 10 has volume 6 and mass 60.
  fMass = pht_pdPrimitive.GetVolume() * fDensity;
  pht_pdPrimitive.GetInertia(fMass, vInertia);
}

void CPrimitiveHullTemplate::RenderDebug(const QuatVect &qvPlacement, COLOR col) const {
  // phyBeginTemplateDrawing checks for a device too, but its return would not stop the draw calls
  // below.
  if (gfx_pGfxDevice == nullptr) return;
  phyBeginTemplateDrawing(qvPlacement);
  const CPrimitiveDesc &pd = pht_pdPrimitive;
  gfxDrawShape(SGfxShape{(INDEX)pd.pd_prtType, pd.GetSize()}, col, FALSE);
  if (pht_bWalkingSupport) {
    // The zero height flattens the box, and the fixed colour, black at about half alpha, ignores
    // the caller's col.
    gfxDrawShape(SGfxShape{GFX_SHAPE_BOX, Vector3f(pd.pd_fSizeX, 0.0f, pd.pd_fSizeZ)}, 0x80000000u, FALSE);
  }
}

BOOL CPrimitiveHullTemplate::TestRay(const QuatVect &qvPlacement, const Vector3f &vOrigin,
                                     const Vector3f &vDirection) const {
  return phyPickShape(qvPlacement, vOrigin, vDirection, pht_pdPrimitive);
}

void CPrimitiveHullTemplate::GetLocalBox(Box3f &box) const { box = pht_pdPrimitive.GetBoundingBox(); }
