/*
 * Covers the data side of primitive and dummy hull templates: default placement, sizes, mass with
 * inertia, and the reflection records that describe their fields. No hull is created and nothing
 * is drawn here.
 */
#include "Engine/Physics/Templates/HullTemplate.h"
#include "Engine/Reflection/Declare/Declare.h"

// Starting from the identity puts a new template's hull exactly at its part's placement.
CHullTemplate::CHullTemplate() : hut_qvRelPlacement(QuatVect::Identity()) {}

// The sizes are stored unchecked, so a zero or negative one goes straight into the volume and
// inertia calculations.
void CPrimitiveHullTemplate::SetSize(const Vector3f &vSize) {
  pht_pdPrimitive.pd_fSizeX = vSize.x;
  pht_pdPrimitive.pd_fSizeY = vSize.y;
  pht_pdPrimitive.pd_fSizeZ = vSize.z;
}

void CPrimitiveHullTemplate::ComputeMass(FLOAT fDensity, FLOAT &fMass, Vector3f &vInertia) const {
  // The inertia call takes the finished mass, so this line has to come first. Doubling the density
  // doubles the mass.
  fMass = pht_pdPrimitive.GetVolume() * fDensity;
  pht_pdPrimitive.GetInertia(fMass, vInertia);
}

void CDummyHullTemplate::ComputeMass(FLOAT, FLOAT &fMass, Vector3f &vInertia) const {
  fMass = 0.0f;
  vInertia = Vector3f(0, 0, 0);
}

CDataType *CPrimitiveHullTemplate::mdGetDataType(void) const { return mdTypeOf<CPrimitiveHullTemplate>(); }
CDataType *CDummyHullTemplate::mdGetDataType(void) const { return mdTypeOf<CDummyHullTemplate>(); }

static constexpr SDeclMember _admHullTemplate[] = {
  MD_MEMBER(CHullTemplate, hut_qvRelPlacement, "QuatVect").Display("Rel. placement"),
  MD_MEMBER(CHullTemplate, hut_iPartIndex, "INDEX"),
};
static constexpr SDeclMember _admPrimitiveHullTemplate[] = {
  MD_MEMBER(CPrimitiveHullTemplate, pht_pdPrimitive, "CPrimitiveDesc").Display("Primitive"),
  MD_MEMBER(CPrimitiveHullTemplate, pht_bUseRollingFriction, "BOOL").Display("Rolling friction"),
  MD_MEMBER(CPrimitiveHullTemplate, pht_bWalkingSupport, "BOOL").Display("Walking support"),
};
// The names given to Base must match the name of the CHullTemplate record, which holds the shared
// fields.
static constexpr SDeclRecord _adrHullTemplates[] = {
  mdStruct<CHullTemplate>("CHullTemplate").Members(_admHullTemplate),
  mdStruct<CPrimitiveHullTemplate>("CPrimitiveHullTemplate").Base("CHullTemplate").Members(_admPrimitiveHullTemplate)
    .Display("Primitive hull"),
  mdStruct<CDummyHullTemplate>("CDummyHullTemplate").Base("CHullTemplate").Display("Dummy hull"),
};
MD_DECLARE_BLOCK("Engine", "Physics/Templates", _adrHullTemplates);
