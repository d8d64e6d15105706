// The reflected types of destruction effects: spawn parameters, the base
// effect and the distributions with their stored member numbers.

#include "Engine/Effects/Destruction/DestructionEffect.h"
#include "Engine/Reflection/Declare/Declare.h"

// These overrides let code holding only a base pointer, such as an effect's distribution, find the
// actual class. Each class answers for itself, so a new distribution shape needs its own override
// here as well as a record below, or it would be described as its base.
CDataType *CDFXParams::mdGetDataType(void) const { return mdTypeOf<CDFXParams>(); }
CDataType *CJorrDFXParams::mdGetDataType(void) const { return mdTypeOf<CJorrDFXParams>(); }
CDataType *CBaseDFX::mdGetDataType(void) const { return mdTypeOf<CBaseDFX>(); }
CDataType *CDFXDistribution::mdGetDataType(void) const { return mdTypeOf<CDFXDistribution>(); }
CDataType *CDFXDistributionBox::mdGetDataType(void) const { return mdTypeOf<CDFXDistributionBox>(); }
CDataType *CDFXDistributionSphere::mdGetDataType(void) const { return mdTypeOf<CDFXDistributionSphere>(); }
CDataType *CDFXDistributionLine::mdGetDataType(void) const { return mdTypeOf<CDFXDistributionLine>(); }

namespace {
// The base CDFXParams lists no members, so these are all that the spawn parameters describe. The
// renderable and the owner are plain pointers, records 0 and 1 below, and neither row carries the
// ownership flag.
constexpr SDeclMember _admJorrDFXParams[] = {
  MD_MEMBER(CJorrDFXParams, dep_pmrModelRenderable, mdByIndex(0)).Alias("1"),
  MD_MEMBER(CJorrDFXParams, dep_fModelStretch, "FLOAT").Alias("2"),
  MD_MEMBER(CJorrDFXParams, dep_penOwner, mdByIndex(1)).Alias("3"),
  MD_MEMBER(CJorrDFXParams, dep_vVelocity, "Vector3f").Alias("4"),
  MD_MEMBER(CJorrDFXParams, dep_bFirstLoopInCascade, "BOOL").Alias("5"),
  MD_MEMBER(CJorrDFXParams, dep_fGravityMultiplier, "FLOAT").Alias("6"),
  MD_MEMBER(CJorrDFXParams, dep_fMinDistanceToDisappear, "FLOAT").Alias("7"),
};
// The distribution is the one member flagged MDF_OWNS: it belongs to the effect, so two effects
// should not be given the same object. Its alias is 2 although it follows alias 3; the numbers,
// not the row order, must stay fixed.
constexpr SDeclMember _admBaseDFX[] = {
  MD_MEMBER(CBaseDFX, bde_idName, "IDENT").Alias("1"),
  MD_MEMBER(CBaseDFX, bde_idMeaning, "IDENT").Display("Meaning").Alias("3"),
  MD_MEMBER(CBaseDFX, bde_pdepDistribution, mdByIndex(2)).Alias("2").Flags(MDF_OWNS),
  MD_MEMBER(CBaseDFX, bde_bTransferVelocity, "BOOL").Display("Transfer velocity from parent"),
};
// Three pairs of bounds in degrees, for heading, pitch and bank, none of them numbered. The type
// is embedded by value both in the distributions and in the weighted debris models, so a change
// here reaches both.
constexpr SDeclMember _admDisturbOrientation[] = {
  MD_MEMBER(CDisturbOrientation, do_fHMin, "FLOAT").Display("H min"),
  MD_MEMBER(CDisturbOrientation, do_fHMax, "FLOAT").Display("H max"),
  MD_MEMBER(CDisturbOrientation, do_fPMin, "FLOAT").Display("P min"),
  MD_MEMBER(CDisturbOrientation, do_fPMax, "FLOAT").Display("P max"),
  MD_MEMBER(CDisturbOrientation, do_fBMin, "FLOAT").Display("B min"),
  MD_MEMBER(CDisturbOrientation, do_fBMax, "FLOAT").Display("B max"),
};
// Shared by all the shapes through their base. The aliases 3, 1, 2 follow neither the row order
// nor the declaration's names, so keep each with its member when rearranging.
constexpr SDeclMember _admDFXDistribution[] = {
  MD_MEMBER(CDFXDistribution, dfxd_idBoneName, "IDENT").Display("Relative from bone").Alias("3"),
  MD_MEMBER(CDFXDistribution, dfxd_qvRelPlacement, "QuatVect").Display("Placement").Alias("1"),
  MD_MEMBER(CDFXDistribution, dfxd_doDisturbOrientation, "CDisturbOrientation").Display("Disturb orientation")
    .Alias("2"),
};
// Aliases 2 and 3 also occur in the base's list, so they are unique only within this class. The
// reset switch has the same member name as the one in the line shape, but each class declares its
// own and each needs its own row.
constexpr SDeclMember _admDFXDistributionBox[] = {
  MD_MEMBER(CDFXDistributionBox, dfxdb_vSize, "Vector3f").Display("Size").Alias("2"),
  MD_MEMBER(CDFXDistributionBox, dfxdb_ctPlacements, "INDEX").Display("Count of placements").Alias("3"),
  MD_MEMBER(CDFXDistributionBox, dfxdl_bResetOrientation, "BOOL").Display("Reset orientation").Alias("4"),
};
// Only the count carries a number, 9; the radii, angles and reset switch are listed without one.
// Radii are distances and the H and P bounds are degrees.
constexpr SDeclMember _admDFXDistributionSphere[] = {
  MD_MEMBER(CDFXDistributionSphere, dfxds_ctPlacements, "INDEX").Display("Count of placements").Alias("9"),
  MD_MEMBER(CDFXDistributionSphere, dfxds_fRMin, "FLOAT").Display("R min"),
  MD_MEMBER(CDFXDistributionSphere, dfxds_fRMax, "FLOAT").Display("R max"),
  MD_MEMBER(CDFXDistributionSphere, dfxds_fHMin, "FLOAT").Display("H min"),
  MD_MEMBER(CDFXDistributionSphere, dfxds_fHMax, "FLOAT").Display("H max"),
  MD_MEMBER(CDFXDistributionSphere, dfxds_fPMin, "FLOAT").Display("P min"),
  MD_MEMBER(CDFXDistributionSphere, dfxds_fPMax, "FLOAT").Display("P max"),
  MD_MEMBER(CDFXDistributionSphere, dfxds_bResetOrientation, "BOOL").Display("Reset orientation"),
};
// No row has a number here. The angle bounds serve twice: for displacing a placement around the
// line and for its launch direction.
constexpr SDeclMember _admDFXDistributionLine[] = {
  MD_MEMBER(CDFXDistributionLine, dfxdl_fLength, "FLOAT").Display("Length"),
  MD_MEMBER(CDFXDistributionLine, dfxdl_fRadius, "FLOAT").Display("Radius"),
  MD_MEMBER(CDFXDistributionLine, dfxdl_fAngleMin, "FLOAT").Display("Angle min"),
  MD_MEMBER(CDFXDistributionLine, dfxdl_fAngleMax, "FLOAT").Display("Angle max"),
  MD_MEMBER(CDFXDistributionLine, dfxdl_fRndOffsetRatio, "FLOAT").Display("Rnd line offset ratio"),
  MD_MEMBER(CDFXDistributionLine, dfxdl_ctPlacements, "INDEX").Display("Count of placements"),
  MD_MEMBER(CDFXDistributionLine, dfxdl_bResetOrientation, "BOOL").Display("Reset orientation"),
};
// The indices are private to this block: 0 means CModelRenderable* here but
// Ptr<CModelConfiguration> in the debris block. Members reach records 0 to 2 by index, while bases
// and embedded types go by name, so renaming a string here also breaks references from other
// blocks. Box, Sphere and Line have display names; the base distribution has none.
constexpr SDeclRecord _adrDestruction[] = {
  mdPointerType(0, "CModelRenderable*", "CModelRenderable"),
  mdPointerType(1, "CEntity*", "CEntity"),
  mdPointerType(2, "CDFXDistribution*", "CDFXDistribution"),
  mdDynamicContainerType(3, "CDynamicContainer<CBaseDFX>", "CBaseDFX"),
  mdStruct<CDFXParams>("CDFXParams").Base("CObject"),
  mdStruct<CJorrDFXParams>("CJorrDFXParams").Base("CDFXParams").Members(_admJorrDFXParams),
  mdStruct<CBaseDFX>("CBaseDFX").Base("CObject").Members(_admBaseDFX),
  mdStruct<CDisturbOrientation>("CDisturbOrientation").Members(_admDisturbOrientation),
  mdStruct<CDFXDistribution>("CDFXDistribution").Base("CObject").Members(_admDFXDistribution),
  mdStruct<CDFXDistributionBox>("CDFXDistributionBox").Base("CDFXDistribution").Display("Box")
    .Members(_admDFXDistributionBox),
  mdStruct<CDFXDistributionSphere>("CDFXDistributionSphere").Base("CDFXDistribution").Display("Sphere")
    .Members(_admDFXDistributionSphere),
  mdStruct<CDFXDistributionLine>("CDFXDistributionLine").Base("CDFXDistribution").Display("Line")
    .Members(_admDFXDistributionLine),
};
}  // namespace
// Publishes the file-local tables under their own block path. The debris block relies on it, since
// its CDFXDebris record names CBaseDFX as base.
MD_DECLARE_BLOCK("Engine", "Effects/Destruction", _adrDestruction);
