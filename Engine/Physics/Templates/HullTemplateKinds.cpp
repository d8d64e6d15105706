/*
 * Implements the dummy hull template and the model, fluid, wind and force field templates, and
 * declares the whole hull template family to reflection. A dummy carries its part index and has
 * its own marker, pick shape and box. The other four only create a default hull of their class and
 * otherwise rely on the base's behaviour. Hulls come back inactive; phyCreatePartHulls places,
 * links and activates them.
 */
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Engine/Physics/Templates/TemplateTools.h"
#include "Engine/Physics/Hulls/DummyHull.h"
#include "Engine/Physics/Hulls/ModelHull.h"
#include "Engine/Physics/Hulls/Fields/FluidHull.h"
#include "Engine/Physics/Hulls/Fields/ForceFieldHull.h"
#include "Engine/Physics/Hulls/Fields/WindHull.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Reflection/Declare/Declare.h"

// Material, mass and stretch are ignored, so a dummy is the same in a stretched part; only the
// part index passes from the template.
CHull *CDummyHullTemplate::CreateHull(CResource *, FLOAT, const Vector3f &) const {
  CDummyHull *phu = new (mdTypeOf<CDummyHull>()) CDummyHull;
  phu->hu_iPartIndex = hut_iPartIndex;
  return phu;
}

// Both outputs are written, so a caller gets real zeros here, whereas the empty overrides of the
// model and field kinds leave its variables untouched.
void CDummyHullTemplate::GetMassProperties(FLOAT, FLOAT &fMass, Vector3f &vInertia) const {
  fMass = 0.0f;
  vInertia = Vector3f(0, 0, 0);
}

void CDummyHullTemplate::RenderDebug(const QuatVect &qvPlacement, COLOR col) const {
  if (gfx_pGfxDevice == nullptr) return;
  phyBeginTemplateDrawing(qvPlacement);
  gfxDrawShape(SGfxShape{GFX_SHAPE_SPHERE, Vector3f(0.25f, 0.25f, 0.25f)}, col, FALSE);
}

BOOL CDummyHullTemplate::TestRay(const QuatVect &qvPlacement, const Vector3f &vOrigin,
                                 const Vector3f &vDirection) const {
  // The pick sphere is larger than the drawn one: a ray passing 0.4 from the centre hits, although
  // the drawing reaches only 0.125. A hit also narrows the shared editor pick ray.
  return phyPickShape(qvPlacement, vOrigin, vDirection, CPrimitiveDesc(PRT_SPHERE, 1, 1, 1));
}

// The box starts at the origin and is not centred on it, so it does not enclose the drawn sphere.
void CDummyHullTemplate::GetLocalBox(Box3f &box) const { box = Box3f(0, 0, 0, 1, 1, 1); }

// The hulls the owner sets up are made with their kind's defaults; they
// belong to no part.
CHull *CModelHullTemplate::CreateHull(CResource *, FLOAT, const Vector3f &) const {
  // hut_iPartIndex is not copied in this or the next three methods, so a value stored in the
  // template does not reach the hull.
  return new (mdTypeOf<CModelHull>()) CModelHull;
}
CHull *CFluidHullTemplate::CreateHull(CResource *, FLOAT, const Vector3f &) const {
  return new (mdTypeOf<CFluidHull>()) CFluidHull;
}
CHull *CWindHullTemplate::CreateHull(CResource *, FLOAT, const Vector3f &) const {
  return new (mdTypeOf<CWindHull>()) CWindHull;
}
CHull *CForceFieldHullTemplate::CreateHull(CResource *, FLOAT, const Vector3f &) const {
  return new (mdTypeOf<CForceFieldHull>()) CForceFieldHull;
}

// Each override names its own class, so code holding a CHullTemplate pointer can find the concrete
// kind.
CDataType *CPrimitiveHullTemplate::mdGetDataType(void) const { return mdTypeOf<CPrimitiveHullTemplate>(); }
CDataType *CDummyHullTemplate::mdGetDataType(void) const { return mdTypeOf<CDummyHullTemplate>(); }
CDataType *CModelHullTemplate::mdGetDataType(void) const { return mdTypeOf<CModelHullTemplate>(); }
CDataType *CFluidHullTemplate::mdGetDataType(void) const { return mdTypeOf<CFluidHullTemplate>(); }
CDataType *CWindHullTemplate::mdGetDataType(void) const { return mdTypeOf<CWindHullTemplate>(); }
CDataType *CForceFieldHullTemplate::mdGetDataType(void) const { return mdTypeOf<CForceFieldHullTemplate>(); }

// These fields sit in the base record, and every kind below reaches them through Base. The part
// index is declared without a display name.
static constexpr SDeclMember _admHullTemplate[] = {
  MD_MEMBER(CHullTemplate, hut_qvRelPlacement, "QuatVect").Display("Rel. placement"),
  MD_MEMBER(CHullTemplate, hut_iPartIndex, "INDEX"),
};
static constexpr SDeclMember _admPrimitiveHullTemplate[] = {
  MD_MEMBER(CPrimitiveHullTemplate, pht_pdPrimitive, "CPrimitiveDesc").Display("Primitive"),
  MD_MEMBER(CPrimitiveHullTemplate, pht_bUseRollingFriction, "BOOL").Display("Rolling friction"),
  MD_MEMBER(CPrimitiveHullTemplate, pht_bWalkingSupport, "BOOL").Display("Walking support"),
};
// Only the primitive kind adds members; the rest differ from the base record by type and display
// name alone.
static constexpr SDeclRecord _adrHullTemplates[] = {
  mdStruct<CHullTemplate>("CHullTemplate").Members(_admHullTemplate),
  mdStruct<CPrimitiveHullTemplate>("CPrimitiveHullTemplate").Base("CHullTemplate").Members(_admPrimitiveHullTemplate)
    .Display("Primitive hull"),
  mdStruct<CModelHullTemplate>("CModelHullTemplate").Base("CHullTemplate").Display("Model hull"),
  mdStruct<CFluidHullTemplate>("CFluidHullTemplate").Base("CHullTemplate").Display("Fluid hull"),
  mdStruct<CWindHullTemplate>("CWindHullTemplate").Base("CHullTemplate").Display("Wind hull"),
  mdStruct<CForceFieldHullTemplate>("CForceFieldHullTemplate").Base("CHullTemplate").Display("Force field hull"),
  mdStruct<CDummyHullTemplate>("CDummyHullTemplate").Base("CHullTemplate").Display("Dummy hull"),
};
MD_DECLARE_BLOCK("Engine", "Physics/Templates", _adrHullTemplates);
