// The debris kind of destruction effects as reflected types: its weighted
// models with their stored member numbers, and the launch record of a piece.

#include "Engine/Effects/Destruction/DFXDebris.h"
#include "Engine/Reflection/Declare/Declare.h"

// The virtual override reports the object's own class, so a CDFXDebris reached through a CBaseDFX
// pointer still yields the debris type. A class derived from it needs its own override, or it
// would be described as CDFXDebris.
CDataType *CDFXDebris::mdGetDataType(void) const { return mdTypeOf<CDFXDebris>(); }

namespace {
// Each row ties a value to its identifier and a display text. The text is empty for the invalid
// value and for DC_IGNORE_CHARACTERS_WHEN_STOPS, which still needs its row so that value 2 has a
// name. A new enumerator in the header needs a row here as well.
constexpr SDeclEnumEntry _adeeDebrisCollision[] = {
  {DC_INVALID, "DC_INVALID", ""},
  {DC_IGNORE_ALL, "DC_IGNORE_ALL", "No collision"},
  {DC_COLLIDE_WITH_SOLIDS, "DC_COLLIDE_WITH_SOLIDS", "Collide with solids"},
  {DC_IGNORE_CHARACTERS_WHEN_STOPS, "DC_IGNORE_CHARACTERS_WHEN_STOPS", ""},
  {DC_COLLIDE_WITH_EVERYTHING, "DC_COLLIDE_WITH_EVERYTHING", "Collide with everything"},
};
// The rows run from 0 to 4 in order of growing resistance, matching the enum. Unlike the collision
// classes, each value here has a display text.
constexpr SDeclEnumEntry _adeeDebrisToughness[] = {
  {DT_ALWAYS_BREAKS, "DT_ALWAYS_BREAKS", "Always breaks"},
  {DT_EASY_TO_BREAK, "DT_EASY_TO_BREAK", "Easy to break"},
  {DT_NORMAL_TO_BREAK, "DT_NORMAL_TO_BREAK", "Normal to break"},
  {DT_TOUGH_TO_BREAK, "DT_TOUGH_TO_BREAK", "Tough to break"},
  {DT_NEVER_BREAKS, "DT_NEVER_BREAKS", "Never breaks"},
};
// The alias is the member's number in stored data and is independent of row order: the stretch
// bounds are 53 and 54 but stand before velocity 8 and 9. Rows may be moved, but changing or
// reusing a number would attach stored values to the wrong member. The mdByIndex types point at
// the smart pointer records 0 to 2 of this block.
constexpr SDeclMember _admWeightedModel[] = {
  MD_MEMBER(CWeightedModel, wm_iWeight, "INDEX").Display("Model weight").Alias("1"),
  MD_MEMBER(CWeightedModel, wm_pmcModelConfiguration, mdByIndex(0)).Display("Model").Alias("2"),
  MD_MEMBER(CWeightedModel, wm_fStretchMin, "FLOAT").Display("Stretch min").Alias("53"),
  MD_MEMBER(CWeightedModel, wm_fStretchMax, "FLOAT").Display("Stretch max").Alias("54"),
  MD_MEMBER(CWeightedModel, wm_fMinVelocity, "FLOAT").Display("Min velocity").Alias("8"),
  MD_MEMBER(CWeightedModel, wm_fMaxVelocity, "FLOAT").Display("Max velocity").Alias("9"),
  MD_MEMBER(CWeightedModel, wm_vDefaultVelocity, "Vector3f").Display("Default velocity direction").Alias("55"),
  MD_MEMBER(CWeightedModel, wm_bResetVelocityToDefault, "BOOL").Display("Use default velocity direction")
    .Alias("56"),
  MD_MEMBER(CWeightedModel, wm_doDisturbVelocity, "CDisturbOrientation").Display("Disturb velocity").Alias("57"),
  MD_MEMBER(CWeightedModel, wm_fMinRotation, "FLOAT").Display("Min rotation").Alias("10"),
  MD_MEMBER(CWeightedModel, wm_fMaxRotation, "FLOAT").Display("Max rotation").Alias("11"),
  MD_MEMBER(CWeightedModel, wm_dcCollision, "DebrisCollision").Display("Collision").Alias("20"),
  MD_MEMBER(CWeightedModel, wm_dtDebrisToughness, "DebrisToughness").Display("Toughness").Alias("21"),
  MD_MEMBER(CWeightedModel, wm_fLifeMin, "FLOAT").Display("Life min").Alias("60"),
  MD_MEMBER(CWeightedModel, wm_fLifeMax, "FLOAT").Display("Life max").Alias("61"),
  MD_MEMBER(CWeightedModel, wm_bExplodeOnTimer, "BOOL").Display("Explode on timer").Alias("62"),
  MD_MEMBER(CWeightedModel, wm_hfxTrail, mdByIndex(1)).Display("Trail effect").Alias("17"),
  MD_MEMBER(CWeightedModel, wm_pflpFastLightParams, mdByIndex(2)).Display("Fast light").Alias("18"),
  MD_MEMBER(CWeightedModel, wm_bNeverDisappears, "BOOL").Display("Never disappears").Alias("58"),
  MD_MEMBER(CWeightedModel, wm_bFleshDebris, "BOOL").Display("Flesh debris").Alias("59"),
};
// Only the members of CDFXDebris itself are listed; the inherited ones come through the base named
// in its record. Aliases 1 and 2 are also used in the list of CBaseDFX, so a number identifies a
// member only together with its class. The two collision switches carry no number.
constexpr SDeclMember _admDFXDebris[] = {
  MD_MEMBER(CDFXDebris, dfxd_awmWeightedModels, mdByIndex(3)).Display("Weighted models").Alias("1"),
  MD_MEMBER(CDFXDebris, dfxd_fRndBase, "FLOAT").Display("Random base").Alias("2"),
  MD_MEMBER(CDFXDebris, dfxd_bIgnoreCollisionWithOwner, "BOOL").Display("Ignore collision with substitution model"),
  MD_MEMBER(CDFXDebris, dfxd_bEnableExplodingOnSubstitute, "BOOL")
    .Display("Enable explosion upon collision with substitute"),
};
// No row has a display text, unlike the configuration types above. The numbers again differ from
// the row order, as with velocity 12 before rotation 3, and must stay unique within the list. The
// owner is typed through record 4, a handle and not a smart pointer like the model, trail and
// light.
constexpr SDeclMember _admDebrisLaunchParams[] = {
  MD_MEMBER(CDebrisLaunchParams, dlp_pmcDebrisModel, mdByIndex(0)).Alias("1"),
  MD_MEMBER(CDebrisLaunchParams, dlp_vLaunchVelocityRel, "Vector3f").Alias("12"),
  MD_MEMBER(CDebrisLaunchParams, dlp_vLaunchRotationEul, "Vector3f").Alias("3"),
  MD_MEMBER(CDebrisLaunchParams, dlp_fStretch, "FLOAT").Alias("4"),
  MD_MEMBER(CDebrisLaunchParams, dlp_fLifeTime, "FLOAT").Alias("5"),
  MD_MEMBER(CDebrisLaunchParams, dlp_dcCollision, "DebrisCollision").Alias("6"),
  MD_MEMBER(CDebrisLaunchParams, dlp_dtDebrisToughness, "DebrisToughness").Alias("7"),
  MD_MEMBER(CDebrisLaunchParams, dlp_hfxTrail, mdByIndex(1)).Alias("8"),
  MD_MEMBER(CDebrisLaunchParams, dlp_bExplodeOnTimer, "BOOL").Alias("10"),
  MD_MEMBER(CDebrisLaunchParams, dlp_henOwner, mdByIndex(4)).Alias("11"),
  MD_MEMBER(CDebrisLaunchParams, dlp_bIgnoreCollisionWithOwner, "BOOL").Alias("13"),
  MD_MEMBER(CDebrisLaunchParams, dlp_bEnableExplodingOnSubstitute, "BOOL").Alias("18"),
  MD_MEMBER(CDebrisLaunchParams, dlp_pflpFastLightParams, mdByIndex(2)).Alias("14"),
  MD_MEMBER(CDebrisLaunchParams, dlp_bNeverDisappears, "BOOL").Alias("15"),
  MD_MEMBER(CDebrisLaunchParams, dlp_bFleshDebris, "BOOL").Alias("16"),
  MD_MEMBER(CDebrisLaunchParams, dlp_fGravityMultiplier, "FLOAT").Alias("17"),
};
// The numbers 0 to 4 are what mdByIndex refers to in the member lists, and they equal the records'
// positions, so adding or moving a record among them means updating both. The other links go by
// name: "DebrisCollision" in a member row must match the enum record's string exactly, and record
// 3 names CWeightedModel ahead of that struct's own record.
constexpr SDeclRecord _adrDFXDebris[] = {
  mdSmartPointerType(0, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdSmartPointerType(1, "Ptr<CEffect>", "CEffect"),
  mdSmartPointerType(2, "Ptr<CFastLightParams>", "CFastLightParams"),
  mdStaticStackArrayType(3, "CStaticStackArray<CWeightedModel>", "CWeightedModel"),
  mdHandleType(4, "Handle<CEntity>", "CEntity"),
  mdEnum<DebrisCollision>("DebrisCollision", _adeeDebrisCollision),
  mdEnum<DebrisToughness>("DebrisToughness", _adeeDebrisToughness),
  mdStruct<CWeightedModel>("CWeightedModel").Display("Weighted model").Members(_admWeightedModel),
  mdStruct<CDebrisLaunchParams>("CDebrisLaunchParams").Members(_admDebrisLaunchParams),
  mdStruct<CDFXDebris>("CDFXDebris").Base("CBaseDFX").Display("Debris").Members(_admDFXDebris),
};
}  // namespace
// The tables above are local to this file, so this line is what hands them to the reflection
// system. CBaseDFX and CDisturbOrientation are named here but described in the
// "Effects/Destruction" block.
MD_DECLARE_BLOCK("Engine", "Effects/Destruction/Debris", _adrDFXDebris);
