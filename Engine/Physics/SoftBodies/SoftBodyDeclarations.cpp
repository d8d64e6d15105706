/*
 * Describes the soft body types to the reflection system and ties each class to its description.
 * The enum and member tables come first, the record list refers to them, and the macro at the end
 * declares that list as one block. A field added, renamed or given another type in a described
 * struct needs the same change in its table here.
 */
#include "Engine/Physics/SoftBodies/SoftBody.h"
#include "Engine/Physics/SoftBodies/ClothSoftBody.h"
#include "Engine/Reflection/Declare/Declare.h"

// Virtual, so code that holds only a base pointer gets the type of the actual object, as the hull
// sorting by type does for hulls.
CDataType *CSoftBody::mdGetDataType(void) const { return mdTypeOf<CSoftBody>(); }
CDataType *CClothSoftBody::mdGetDataType(void) const { return mdTypeOf<CClothSoftBody>(); }

// Registered through mdFlagSet below, as a set of flags rather than a plain enumeration.
static constexpr SDeclEnumEntry _adeeClothFixPoints[] = {
  {CFP_NONE, "CFP_NONE", "None"},
  {CFP_NEdge, "CFP_NEdge", "North edge"},
  {CFP_EEdge, "CFP_EEdge", "East edge"},
  {CFP_SEdge, "CFP_SEdge", "South edge"},
  {CFP_WEdge, "CFP_WEdge", "West edge"},
  {CFP_NWPoint, "CFP_NWPoint", "North West Point"},
  {CFP_NEPoint, "CFP_NEPoint", "North East Point"},
  {CFP_SEPoint, "CFP_SEPoint", "South East Point"},
  {CFP_SWPoint, "CFP_SWPoint", "South West Point"},
};
// Member types are given by name as text, so the string has to follow any change of the field's
// type.
static constexpr SDeclMember _admClothConstraint[] = {
  MD_MEMBER(ClothConstraint, cc_iNode1, "INDEX"),
  MD_MEMBER(ClothConstraint, cc_iNode2, "INDEX"),
  MD_MEMBER(ClothConstraint, cc_fLength, "FLOAT"),
  MD_MEMBER(ClothConstraint, cc_fMass1, "FLOAT"),
  MD_MEMBER(ClothConstraint, cc_fMass2, "FLOAT"),
  MD_MEMBER(ClothConstraint, cc_fStiffness, "FLOAT"),
};
// mdByIndex(n) refers to the array type numbered n at the head of _adrSoftBodies: the node vectors
// use 0, the constraints 1 and the inverse masses 2. Renumbering those records means changing
// these indices too.
static constexpr SDeclMember _admClothSoftBody[] = {
  MD_MEMBER(CClothSoftBody, csb_avNodesCurrent, mdByIndex(0)),
  MD_MEMBER(CClothSoftBody, csb_avNodesPrevious, mdByIndex(0)),
  MD_MEMBER(CClothSoftBody, csb_avNodesForces, mdByIndex(0)),
  MD_MEMBER(CClothSoftBody, csb_avNodesNormals, mdByIndex(0)),
  MD_MEMBER(CClothSoftBody, csb_accConstraints, mdByIndex(1)),
  MD_MEMBER(CClothSoftBody, csb_afNodeInvMasses, mdByIndex(2)),
  MD_MEMBER(CClothSoftBody, csb_vGravity, "Vector3f"),
  MD_MEMBER(CClothSoftBody, csb_fClothWidth, "FLOAT"),
  MD_MEMBER(CClothSoftBody, csb_fClothHeight, "FLOAT"),
  MD_MEMBER(CClothSoftBody, csb_ctNodesWidth, "INDEX"),
  MD_MEMBER(CClothSoftBody, csb_ctNodesHeight, "INDEX"),
  MD_MEMBER(CClothSoftBody, csb_ctIterations, "INDEX"),
  MD_MEMBER(CClothSoftBody, csb_bLengthConstraint, "BOOL"),
  MD_MEMBER(CClothSoftBody, csb_fThickness, "FLOAT"),
  MD_MEMBER(CClothSoftBody, csb_fStructStiff, "FLOAT"),
  MD_MEMBER(CClothSoftBody, csb_fShearStiff, "FLOAT"),
  MD_MEMBER(CClothSoftBody, csb_fBendStiff, "FLOAT"),
  MD_MEMBER(CClothSoftBody, csb_eFixPoints, "EClothFixPoints"),
  MD_MEMBER(CClothSoftBody, csb_fMassPerSqMeter, "FLOAT"),
};
// The array records' numbers match their positions, 0 to 2, so new records belong after them.
// CSoftBody lists no members: its sub-step count and warning flag are not described and start from
// their in-class defaults.
static constexpr SDeclRecord _adrSoftBodies[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<Vector3f>", "Vector3f"),
  mdStaticStackArrayType(1, "CStaticStackArray<ClothConstraint>", "ClothConstraint"),
  mdStaticStackArrayType(2, "CStaticStackArray<FLOAT>", "FLOAT"),
  mdFlagSet<EClothFixPoints>("EClothFixPoints", _adeeClothFixPoints),
  mdStruct<ClothConstraint>("ClothConstraint").Members(_admClothConstraint),
  mdStruct<CSoftBody>("CSoftBody").Base("CAspect"),
  mdStruct<CClothSoftBody>("CClothSoftBody").Base("CSoftBody").Members(_admClothSoftBody),
};
MD_DECLARE_BLOCK("Engine", "Physics/SoftBodies", _adrSoftBodies);
