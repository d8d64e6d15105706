#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Templates/TemplateTools.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Reflection/Declare/Declare.h"

// Leaves its placement and blend type set on the device. It sets no depth state itself, unlike
// phyBeginTemplateDrawing, so that remains the caller's business.
static void DrawMarker(const QuatVect &qvPlacement, INDEX iKind, const Vector3f &vSize, COLOR col) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  pgd->SetObjectPlacement(qvPlacement.ToMatrix());
  // Markers blend with the scene: the colour's alpha shows through.
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  gfxDrawShape(SGfxShape{iKind, vSize}, col, FALSE);
}

BOOL CBodyTemplate::GetMarker(CPrimitiveDesc &) const { return FALSE; }

void CBodyTemplate::RenderDebug(const QuatVect &qvPlacement, COLOR col) const {
  CPrimitiveDesc pd;
  if (!GetMarker(pd)) return;
  // The primitive type is passed on as a shape kind, so the two numberings must agree for the
  // drawn marker to match the one TestRay hits.
  DrawMarker(qvPlacement, (INDEX)pd.pd_prtType, pd.GetSize(), col);
}

Box1f CBodyTemplate::TestRay(const QuatVect &qvPlacement, const Vector3f &vOrigin, const Vector3f &vDirection) const {
  CPrimitiveDesc pd;
  // The minimum lies above the maximum, which is how phyPickShape also recognises a miss.
  if (!GetMarker(pd)) return Box1f(3e38f, -3e38f);
  Vector3f vLocalOrigin, vLocalDirection;
  phyRayIntoPlacement(qvPlacement, vOrigin, vDirection, vLocalOrigin, vLocalDirection);
  return pd.IntersectRay(vLocalOrigin, vLocalDirection);
}

void CBodyTemplate::GetLocalBox(Box3f &box) const {
  CPrimitiveDesc pd;
  if (GetMarker(pd)) {
    box = pd.GetBoundingBox();
    return;
  }
  box = Box3f(-0.01f, -0.01f, -0.01f, 0.01f, 0.01f, 0.01f);
}

void CBodyTemplate::ApplyFriction(CBody &bo) const {
  if (bot_bUseRandomizedFriction) {
    // Both branches write the flag, so the template decides it whatever the new body started with;
    // the other flags stay as they were.
    bo.as_ulFlags |= ASF_RANDOMFRICTION;
  } else {
    bo.as_ulFlags &= ~(ULONG)ASF_RANDOMFRICTION;
  }
}

void CBodyTemplate::ApplyMultipliers(CBody &bo) const {
  bo.bo_fBounceMultiplier = bot_fBounceMultiplier;
  bo.bo_fFrictionMultiplier = bot_fFrictionMultiplier;
}

CBody *CDynamicBodyTemplate::CreateBody(FLOAT fIx, FLOAT fIy, FLOAT fIz, FLOAT fMass) const {
  CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
  pbo->bo_vI = Vector3f(fIx, fIy, fIz);
  pbo->bo_fMass = fMass;
  ApplyFriction(*pbo);
  ApplyMultipliers(*pbo);
  return pbo;
}

BOOL CDynamicBodyTemplate::GetMarker(CPrimitiveDesc &pd) const {
  pd = CPrimitiveDesc(PRT_BOX, 0.05f, 0.05f, 0.05f);
  return TRUE;
}

CBody *CKinematicBodyTemplate::CreateBody(FLOAT, FLOAT, FLOAT, FLOAT fMass) const {
  CKinematicBody *pbo = new (mdTypeOf<CKinematicBody>()) CKinematicBody;
  pbo->bo_fMass = fMass;
  // ApplyMultipliers is not called here, so editing the template's bounce or friction multiplier
  // has no effect on a kinematic body.
  ApplyFriction(*pbo);
  return pbo;
}

BOOL CKinematicBodyTemplate::GetMarker(CPrimitiveDesc &pd) const {
  pd = CPrimitiveDesc(PRT_SPHERE, 0.05f, 0.05f, 0.05f);
  return TRUE;
}

// Without this override the base would return the box of the 0.05 marker sphere, which is still
// what gets drawn and picked.
void CKinematicBodyTemplate::GetLocalBox(Box3f &box) const {
  box = Box3f(-0.01f, -0.01f, -0.01f, 0.01f, 0.01f, 0.01f);
}

CBody *CHybridBodyTemplate::CreateBody(FLOAT, FLOAT, FLOAT, FLOAT fMass) const {
  CHybridBody *pbo = new (mdTypeOf<CHybridBody>()) CHybridBody;
  pbo->bo_fMass = fMass;
  ApplyFriction(*pbo);
  ApplyMultipliers(*pbo);
  return pbo;
}

BOOL CHybridBodyTemplate::GetMarker(CPrimitiveDesc &pd) const {
  pd = CPrimitiveDesc(PRT_CYLINDER, 0.05f, 0.1f, 0.05f);
  return TRUE;
}

void CHybridBodyTemplate::RenderDebug(const QuatVect &qvPlacement, COLOR col) const {
  // Only the drawing is flat: TestRay still goes through GetMarker, whose cylinder has a Z size of
  // 0.05.
  DrawMarker(qvPlacement, GFX_SHAPE_CYLINDER, Vector3f(0.05f, 0.1f, 0.0f), col);
}

CDataType *CDynamicBodyTemplate::mdGetDataType(void) const { return mdTypeOf<CDynamicBodyTemplate>(); }
CDataType *CKinematicBodyTemplate::mdGetDataType(void) const { return mdTypeOf<CKinematicBodyTemplate>(); }
CDataType *CHybridBodyTemplate::mdGetDataType(void) const { return mdTypeOf<CHybridBodyTemplate>(); }

static constexpr SDeclMember _admBodyTemplate[] = {
  MD_MEMBER(CBodyTemplate, bot_bUseRandomizedFriction, "BOOL").Display("Random friction"),
  MD_MEMBER(CBodyTemplate, bot_fBounceMultiplier, "FLOAT").Display("Bounce multiplier"),
  MD_MEMBER(CBodyTemplate, bot_fFrictionMultiplier, "FLOAT").Display("Friction multiplier"),
};
// Base links a record to its parent by name, so the three kinds get the shared fields from the
// CBodyTemplate record and list none of their own.
static constexpr SDeclRecord _adrBodyTemplates[] = {
  mdStruct<CBodyTemplate>("CBodyTemplate").Members(_admBodyTemplate),
  mdStruct<CDynamicBodyTemplate>("CDynamicBodyTemplate").Base("CBodyTemplate").Display("Dynamic body"),
  mdStruct<CKinematicBodyTemplate>("CKinematicBodyTemplate").Base("CBodyTemplate").Display("Kinematic body"),
  // Older data spells the hybrid kind "Hibrid".
  mdStruct<CHybridBodyTemplate>("CHybridBodyTemplate").Base("CBodyTemplate").Display("Hybrid body")
    .FormerName("CHibridBodyTemplate"),
};
MD_DECLARE_BLOCK("Engine", "Physics/Templates/Bodies", _adrBodyTemplates);
