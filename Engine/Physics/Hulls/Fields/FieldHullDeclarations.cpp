/*
 * Declares the fluid, force field and wind hulls to the reflection system, each as a struct based
 * on CHull with its own member table. Pointer members name their type by a number that the record
 * table below defines.
 */
#include "Engine/Physics/Hulls/Fields/FluidHull.h"
#include "Engine/Physics/Hulls/Fields/ForceFieldHull.h"
#include "Engine/Physics/Hulls/Fields/WindHull.h"
#include "Engine/Reflection/Declare/Declare.h"

// Index 0 refers to the smart pointer record numbered 0 in _adrFieldHulls.
static constexpr SDeclMember _admFluidHull[] = {
  MD_MEMBER(CFluidHull, hu_boxFluid, "Box3f"),
  MD_MEMBER(CFluidHull, hu_pmaMaterial, mdByIndex(0)),
};
static constexpr SDeclMember _admForceFieldHull[] = {
  MD_MEMBER(CForceFieldHull, hu_fForce, "FLOAT"),
  MD_MEMBER(CForceFieldHull, hu_fVelocity, "FLOAT"),
  MD_MEMBER(CForceFieldHull, hu_vDirection, "Vector3f"),
  MD_MEMBER(CForceFieldHull, hu_fDampingFactor, "FLOAT"),
  MD_MEMBER(CForceFieldHull, hu_boxField, "Box3f"),
};
static constexpr SDeclMember _admWindHull[] = {
  MD_MEMBER(CWindHull, wh_pwtWind, mdByIndex(1)),
};
// The numbers given to the two pointer records must match the mdByIndex values in the member
// tables above.
static constexpr SDeclRecord _adrFieldHulls[] = {
  mdSmartPointerType(0, "Ptr<CMaterialAttributes>", "CMaterialAttributes"),
  mdPointerType(1, "CWindType*", "CWindType"),
  mdStruct<CFluidHull>("CFluidHull").Base("CHull").Members(_admFluidHull),
  mdStruct<CForceFieldHull>("CForceFieldHull").Base("CHull").Members(_admForceFieldHull),
  mdStruct<CWindHull>("CWindHull").Base("CHull").Members(_admWindHull),
};
MD_DECLARE_BLOCK("Engine", "Physics/Hulls/Fields", _adrFieldHulls);
