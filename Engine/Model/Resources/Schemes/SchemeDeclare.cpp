// Animation schemes, moving animation schemes and the game's custom model
// data as reflected types, with the member identifiers their files use.

#include "Engine/Model/Resources/Schemes/CustomModelData.h"
#include "Engine/Reflection/Declare/Declare.h"

// Describes the scheme classes to the reflection system in constant tables, and gives each class
// the method that returns its reflected type. Tables of enumeration values and of members come
// first; _adrSchemes gathers them into records, and the last line declares those records as one
// block. A member gives its type either as a string, which has to match a type's declared name, or
// through mdByIndex, which points at one of the numbered records 0 to 12 of _adrSchemes.
// Identifiers set with Alias count per type: the tools are "10" in CAllMovingAnimation but "7" in
// CBodyMovingAnimation.
CDataType *CWeightedAnimInScheme::mdGetDataType(void) const { return mdTypeOf<CWeightedAnimInScheme>(); }
CDataType *CAnimsInScheme::mdGetDataType(void) const { return mdTypeOf<CAnimsInScheme>(); }
CDataType *CAnimationScheme::mdGetDataType(void) const { return mdTypeOf<CAnimationScheme>(); }
// The animation entry classes have no base class and their method is not virtual, so it answers
// for the class it is called on.
CDataType *CAllMovingAnimation::mdGetDataType(void) const { return mdTypeOf<CAllMovingAnimation>(); }
CDataType *CBodyMovingAnimation::mdGetDataType(void) const { return mdTypeOf<CBodyMovingAnimation>(); }
CDataType *CPoseTransitionAnimation::mdGetDataType(void) const { return mdTypeOf<CPoseTransitionAnimation>(); }
CDataType *CMovingAnimData::mdGetDataType(void) const { return mdTypeOf<CMovingAnimData>(); }
// Overrides the method of CResource, so a moving scheme reached through a CResource pointer still
// reports its own type and not that of the base.
CDataType *CMovingAnimationScheme::mdGetDataType(void) const { return mdTypeOf<CMovingAnimationScheme>(); }
CDataType *CJorrCustomModelData::mdGetDataType(void) const { return mdTypeOf<CJorrCustomModelData>(); }

namespace {

// Each entry joins a value, its name and a display text: 7 is MAP_KO and is displayed as "Knock
// out". The invalid value has a null display text here and in the enumeration tables below, while
// the any-value is displayed as "Any". A pose added to the enumeration needs an entry here as
// well, or its reflected type does not list it.
constexpr SDeclEnumEntry _adeePose[] = {
  {MAP_ANY, "MAP_ANY", "Any"}, {MAP_INVALID, "MAP_INVALID", nullptr}, {MAP_STAND, "MAP_STAND", "Stand"},
  {MAP_CROUCH, "MAP_CROUCH", "Crouch"}, {MAP_DIVE, "MAP_DIVE", "Dive"}, {MAP_SWIM, "MAP_SWIM", "Swim"},
  {MAP_FLY, "MAP_FLY", "Fly"}, {MAP_FALL, "MAP_FALL", "Fall"}, {MAP_ROLL, "MAP_ROLL", "Roll"},
  {MAP_KO, "MAP_KO", "Knock out"}, {MAP_LADDER, "MAP_LADDER", "Ladder"},
  {MAP_PARACHUTE, "MAP_PARACHUTE", "Parachute"}, {MAP_DEATH, "MAP_DEATH", "Death"},
  {MAP_RIDDING, "MAP_RIDDING", "Ridding"}, {MAP_RIDDEN, "MAP_RIDDEN", "Ridden"},
};
// Not moving (8) is a direction of its own and differs from MAD_ANY (-2): an animation entry with
// 8 is meant for a character that stays in place, one with -2 matches whatever the direction is.
constexpr SDeclEnumEntry _adeeDirection[] = {
  {MAD_ANY, "MAD_ANY", "Any"}, {MAD_INVALID, "MAD_INVALID", nullptr}, {MAD_FORWARD, "MAD_FORWARD", "Forward"},
  {MAD_BACKWARD, "MAD_BACKWARD", "Backward"}, {MAD_LEFT, "MAD_LEFT", "Left"}, {MAD_RIGHT, "MAD_RIGHT", "Right"},
  {MAD_TURNLEFT, "MAD_TURNLEFT", "TurnLeft"}, {MAD_TURNRIGHT, "MAD_TURNRIGHT", "TurnRight"},
  {MAD_UP, "MAD_UP", "Up"}, {MAD_DOWN, "MAD_DOWN", "Down"}, {MAD_NOT_MOVING, "MAD_NOT_MOVING", "Not moving"},
};
// The values run from fast (0) over slow (1) to idle (2), so a larger value means a slower speed.
constexpr SDeclEnumEntry _adeeSpeed[] = {
  {MAS_ANY, "MAS_ANY", "Any"}, {MAS_INVALID, "MAS_INVALID", nullptr}, {MAS_FAST, "MAS_FAST", "Fast"},
  {MAS_SLOW, "MAS_SLOW", "Slow"}, {MAS_IDLE, "MAS_IDLE", "Idle"},
};
constexpr SDeclEnumEntry _adeeReadiness[] = {
  {MAR_ANY, "MAR_ANY", "Any"}, {MAR_INVALID, "MAR_INVALID", nullptr},
  {MAR_NOT_READY, "MAR_NOT_READY", "Not ready"}, {MAR_READY, "MAR_READY", "Ready"},
};
// The first two entries both hold -1, because CSS_ANY equals CSS_INVALID. The value alone
// therefore cannot tell the two names apart, and -2, the any-value of the other enumerations, is
// not a value of this one.
constexpr SDeclEnumEntry _adeeShieldStatus[] = {
  {CSS_ANY, "CSS_ANY", "Any"}, {CSS_INVALID, "CSS_INVALID", nullptr},
  {CSS_NOT_SHIELDED, "CSS_NOT_SHIELDED", "Not shielded"}, {CSS_SHIELDED, "CSS_SHIELDED", "Shielded"},
};
constexpr SDeclEnumEntry _adeeEmotion[] = {
  {CE_ANY, "CE_ANY", "Any"}, {CE_INVALID, "CE_INVALID", nullptr}, {CE_FRIGHTENED, "CE_FRIGHTENED", "Frightened"},
  {CE_NORMAL, "CE_NORMAL", "Normal"}, {CE_BRAVE, "CE_BRAVE", "Brave"}, {CE_ENRAGE, "CE_ENRAGE", "Enrage"},
  {CE_CHARGE, "CE_CHARGE", "Charge"},
};

// The dimensions of the fixed array type in record 8: one dimension of four elements. It has to
// agree with the declared size of CMovingAnimData::mad_aidTools and with the type name "IDENT[4]".
constexpr SLONG _aslFourTools[] = {4};

// One variation of a term: an animation and its whole-number weight. It is the element type of
// record 0, the array that CAnimsInScheme holds.
constexpr SDeclMember _admWeightedAnim[] = {
  MD_MEMBER(CWeightedAnimInScheme, wais_iWeight, "INDEX").Display("Weight").Alias("1"),
  MD_MEMBER(CWeightedAnimInScheme, wais_idAnim, "IDENT").Display("Animation").Alias("2"),
};
// A term with its variations. The array type is linked as record 0, so a scheme nests as scheme,
// terms (record 1), weighted animations (record 0).
constexpr SDeclMember _admAnimsInScheme[] = {
  MD_MEMBER(CAnimsInScheme, ais_idName, "IDENT").Display("Term").Alias("1"),
  MD_MEMBER(CAnimsInScheme, ais_awaisWeightedAnims, mdByIndex(0)).Display("Variations").Alias("2"),
};
// The base scheme is a smart pointer to the same class (record 2), which is how schemes form a
// chain. The flags 0xb stand on each smart pointer member in this file and on no other member.
constexpr SDeclMember _admAnimationScheme[] = {
  MD_MEMBER(CAnimationScheme, as_aaisAnims, mdByIndex(1)).Display("Terms").Alias("1"),
  MD_MEMBER(CAnimationScheme, as_pasBase, mdByIndex(2)).Display("Base scheme").Alias("2").Flags(0xb),
};

// Two members share identifier 7: data stored under it goes to the one
// whose type it matches.
constexpr SDeclHint _adhNominalVelocity[] = {{"ignoreduplicatealias", "ama_cssShieldStatus"}};
// The counterpart of the hint above, so that each member of the pair names the other. A FLOAT
// stored under "7" goes to the nominal velocity, a CharacterShieldStatus stored under "7" to the
// shield status. The hints hold member names as plain strings, so renaming either member means
// changing the string here too.
constexpr SDeclHint _adhShieldStatus[] = {{"ignoreduplicatealias", "ama_fNominalVelocity"}};

// Apart from the hinted pair under "7", each identifier may occur once in this table; a new member
// could not take "9", for example, which belongs to the term flag. The last member has no
// identifier and is known by its name alone.
constexpr SDeclMember _admAllMovingAnimation[] = {
  MD_MEMBER(CAllMovingAnimation, ama_idAnim, "IDENT").Display("All animation").Alias("1"),
  MD_MEMBER(CAllMovingAnimation, ama_bTermInScheme, "BOOL").Display("Term in scheme").Alias("9"),
  MD_MEMBER(CAllMovingAnimation, ama_fNominalVelocity, "FLOAT").Display("Nominal velocity").Alias("7")
    .Hints(_adhNominalVelocity),
  MD_MEMBER(CAllMovingAnimation, ama_bReverse, "BOOL").Display("Reverse").Alias("11"),
  MD_MEMBER(CAllMovingAnimation, ama_mapPose, "MovingAnimationPose").Display("Pose").Alias("2"),
  MD_MEMBER(CAllMovingAnimation, ama_madDirection, "MovingAnimationDirection").Display("Direction").Alias("3"),
  MD_MEMBER(CAllMovingAnimation, ama_masSpeed, "MovingAnimationSpeed").Display("Speed").Alias("4"),
  MD_MEMBER(CAllMovingAnimation, ama_aidTools, mdByIndex(3)).Display("Tools").Alias("10"),
  MD_MEMBER(CAllMovingAnimation, ama_marReadiness, "MovingAnimationReadiness").Display("Readiness").Alias("6"),
  MD_MEMBER(CAllMovingAnimation, ama_cssShieldStatus, "CharacterShieldStatus").Display("Shield status").Alias("7")
    .Hints(_adhShieldStatus),
  MD_MEMBER(CAllMovingAnimation, ama_ceCharacterEmotion, "CharacterEmotion").Display("Emotion").Alias("8"),
  MD_MEMBER(CAllMovingAnimation, ama_bDisableBodyOverride, "BOOL").Display("Disable body override"),
};
// The identifiers differ from those of CAllMovingAnimation for the same kind of data: the pose is
// "3" here and "2" there, the readiness "4" and "6". Rows must not be copied between the tables
// without adjusting them.
constexpr SDeclMember _admBodyMovingAnimation[] = {
  MD_MEMBER(CBodyMovingAnimation, bma_idAnim, "IDENT").Display("Body animation").Alias("1"),
  MD_MEMBER(CBodyMovingAnimation, bma_aidTools, mdByIndex(3)).Display("Tools").Alias("7"),
  MD_MEMBER(CBodyMovingAnimation, bma_mapPose, "MovingAnimationPose").Display("Pose").Alias("3"),
  MD_MEMBER(CBodyMovingAnimation, bma_marReadiness, "MovingAnimationReadiness").Display("Readiness").Alias("4"),
  MD_MEMBER(CBodyMovingAnimation, bma_cssShieldStatus, "CharacterShieldStatus").Display("Shield status").Alias("5"),
  MD_MEMBER(CBodyMovingAnimation, bma_ceCharacterEmotion, "CharacterEmotion").Display("Emotion").Alias("6"),
};
// Both poses use the same enumeration under separate identifiers, "2" for the pose left and "3"
// for the pose entered. As in CAllMovingAnimation, the body override flag carries no identifier.
constexpr SDeclMember _admPoseTransition[] = {
  MD_MEMBER(CPoseTransitionAnimation, pta_idAnim, "IDENT").Display("Pose transition animation").Alias("1"),
  MD_MEMBER(CPoseTransitionAnimation, pta_bReverse, "BOOL").Display("Reverse").Alias("11"),
  MD_MEMBER(CPoseTransitionAnimation, pta_mapFromPose, "MovingAnimationPose").Display("From pose").Alias("2"),
  MD_MEMBER(CPoseTransitionAnimation, pta_mapToPose, "MovingAnimationPose").Display("To pose").Alias("3"),
  MD_MEMBER(CPoseTransitionAnimation, pta_madDirection, "MovingAnimationDirection").Display("Direction").Alias("4"),
  MD_MEMBER(CPoseTransitionAnimation, pta_masSpeed, "MovingAnimationSpeed").Display("Speed").Alias("5"),
  MD_MEMBER(CPoseTransitionAnimation, pta_aidTools, mdByIndex(3)).Display("Tools").Alias("10"),
  MD_MEMBER(CPoseTransitionAnimation, pta_marReadiness, "MovingAnimationReadiness").Display("Readiness").Alias("7"),
  MD_MEMBER(CPoseTransitionAnimation, pta_cssShieldStatus, "CharacterShieldStatus").Display("Shield status")
    .Alias("8"),
  MD_MEMBER(CPoseTransitionAnimation, pta_ceCharacterEmotion, "CharacterEmotion").Display("Emotion").Alias("9"),
  MD_MEMBER(CPoseTransitionAnimation, pta_bDisableBodyOverride, "BOOL").Display("Disable body override"),
  MD_MEMBER(CPoseTransitionAnimation, pta_fAnimLerpTime, "FLOAT").Display("Animation lerp time override")
    .Alias("12"),
};
// The members have no display names, unlike those of the stored entries. The tools are a fixed
// array of four (record 8) here, where the entries use an array of variable length (record 3).
constexpr SDeclMember _admMovingAnimData[] = {
  MD_MEMBER(CMovingAnimData, mad_mapPose, "MovingAnimationPose").Alias("3"),
  MD_MEMBER(CMovingAnimData, mad_masSpeed, "MovingAnimationSpeed").Alias("4"),
  MD_MEMBER(CMovingAnimData, mad_madDirection, "MovingAnimationDirection").Alias("6"),
  MD_MEMBER(CMovingAnimData, mad_marReadiness, "MovingAnimationReadiness").Alias("7"),
  MD_MEMBER(CMovingAnimData, mad_cssShieldStatus, "CharacterShieldStatus").Alias("8"),
  MD_MEMBER(CMovingAnimData, mad_ceCharacterEmotion, "CharacterEmotion").Alias("9"),
  MD_MEMBER(CMovingAnimData, mad_aidTools, mdByIndex(8)).Alias("10"),
};
// The three arrays link to records 4, 5 and 6, one for each kind of entry, and the base scheme to
// record 7, a pointer to this same class.
constexpr SDeclMember _admMovingAnimationScheme[] = {
  MD_MEMBER(CMovingAnimationScheme, mas_aamaAllAnimations, mdByIndex(4)).Display("All animations").Alias("1"),
  MD_MEMBER(CMovingAnimationScheme, mas_abmaBodyAnimations, mdByIndex(5)).Display("Body animations").Alias("2"),
  MD_MEMBER(CMovingAnimationScheme, mas_amaPoseTransitionAnimations, mdByIndex(6)).Display("Pose transitions")
    .Alias("3"),
  MD_MEMBER(CMovingAnimationScheme, mas_pmasBaseMovingAnimationScheme, mdByIndex(7)).Display("Base scheme")
    .Alias("4").Flags(0xb),
};
// The animation and moving animation scheme pointers reuse records 2 and 7, the types the schemes'
// own base members have. The particle, sound and decal pointers give their types by name instead,
// as no numbered record here describes them.
constexpr SDeclMember _admCustomModelData[] = {
  MD_MEMBER(CJorrCustomModelData, jcmd_ppsParticleScheme, "Ptr<CParticleScheme>").Display("Particle scheme").Alias("1")
    .Flags(0xb),
  MD_MEMBER(CJorrCustomModelData, jcmd_pssSoundScheme, "Ptr<CSoundScheme>").Display("Sound scheme").Alias("2").Flags(0xb),
  MD_MEMBER(CJorrCustomModelData, jcmd_pasAnimationScheme, mdByIndex(2)).Display("Animation scheme").Alias("3")
    .Flags(0xb),
  MD_MEMBER(CJorrCustomModelData, jcmd_pmasMovingAnimationScheme, mdByIndex(7)).Display("Moving animation scheme")
    .Alias("4").Flags(0xb),
  MD_MEMBER(CJorrCustomModelData, jcmd_pdsDecalScheme, "Ptr<CDecalScheme>").Display("Decal scheme").Alias("5").Flags(0xb),
};

// Links to method record 9, the mdGetName of CAnimsInScheme. The three lists below do the same
// with records 10 to 12, one for each kind of moving animation entry.
constexpr SDeclTypeLink _adtlAnimsInSchemeMethods[] = {mdByIndex(9)};
constexpr SDeclTypeLink _adtlAllMovingMethods[] = {mdByIndex(10)};
constexpr SDeclTypeLink _adtlBodyMovingMethods[] = {mdByIndex(11)};
constexpr SDeclTypeLink _adtlPoseTransitionMethods[] = {mdByIndex(12)};

// For records 0 to 12 the number given as an argument equals the position in the table, and the
// mdByIndex links above rely on these numbers. Inserting a record among them means renumbering the
// ones after it and their links; a new numbered record fits best as 13, right after the methods.
// The enumerations and structures that follow have no numbers and are referred to by name, so
// their order does not affect the links.
constexpr SDeclRecord _adrSchemes[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CWeightedAnimInScheme>", "CWeightedAnimInScheme"),
  mdStaticStackArrayType(1, "CStaticStackArray<CAnimsInScheme>", "CAnimsInScheme"),
  mdSmartPointerType(2, "Ptr<CAnimationScheme>", "CAnimationScheme"),
  mdStaticArrayType(3, "CStaticArray<IDENT>", "IDENT"),
  mdStaticStackArrayType(4, "CStaticStackArray<CAllMovingAnimation>", "CAllMovingAnimation"),
  mdStaticStackArrayType(5, "CStaticStackArray<CBodyMovingAnimation>", "CBodyMovingAnimation"),
  mdStaticStackArrayType(6, "CStaticStackArray<CPoseTransitionAnimation>", "CPoseTransitionAnimation"),
  mdSmartPointerType(7, "Ptr<CMovingAnimationScheme>", "CMovingAnimationScheme"),
  mdArrayType(8, "IDENT[4]", "IDENT", (SLONG)sizeof(IDENT), _aslFourTools),
  MD_METHOD(9, CAnimsInScheme, mdGetName, "CString"),
  MD_METHOD(10, CAllMovingAnimation, mdGetName, "CString"),
  MD_METHOD(11, CBodyMovingAnimation, mdGetName, "CString"),
  MD_METHOD(12, CPoseTransitionAnimation, mdGetName, "CString"),
  mdEnum<MovingAnimationPose>("MovingAnimationPose", _adeePose),
  mdEnum<MovingAnimationDirection>("MovingAnimationDirection", _adeeDirection),
  mdEnum<MovingAnimationSpeed>("MovingAnimationSpeed", _adeeSpeed),
  mdEnum<MovingAnimationReadiness>("MovingAnimationReadiness", _adeeReadiness),
  mdEnum<CharacterShieldStatus>("CharacterShieldStatus", _adeeShieldStatus),
  mdEnum<CharacterEmotion>("CharacterEmotion", _adeeEmotion),
  mdStruct<CWeightedAnimInScheme>("CWeightedAnimInScheme").Members(_admWeightedAnim),
  mdStruct<CAnimsInScheme>("CAnimsInScheme").Members(_admAnimsInScheme).Methods(_adtlAnimsInSchemeMethods),
  mdStruct<CAnimationScheme>("CAnimationScheme").Base("CResource").Members(_admAnimationScheme),
  mdStruct<CAllMovingAnimation>("CAllMovingAnimation").Members(_admAllMovingAnimation)
    .Methods(_adtlAllMovingMethods),
  mdStruct<CBodyMovingAnimation>("CBodyMovingAnimation").Members(_admBodyMovingAnimation)
    .Methods(_adtlBodyMovingMethods),
  mdStruct<CPoseTransitionAnimation>("CPoseTransitionAnimation").Members(_admPoseTransition)
    .Methods(_adtlPoseTransitionMethods),
  mdStruct<CMovingAnimData>("CMovingAnimData").Members(_admMovingAnimData),
  mdStruct<CMovingAnimationScheme>("CMovingAnimationScheme").Base("CResource").Members(_admMovingAnimationScheme),
  mdStruct<CJorrCustomModelData>("CJorrCustomModelData").Base("CBaseModelScheme").Format(5)
    .Members(_admCustomModelData),
};

}  // namespace

// The tables above have internal linkage and cannot be named from another file; this line hands
// them over together, under the module and the folder they belong to.
MD_DECLARE_BLOCK("Engine", "Model/Resources/Schemes", _adrSchemes);
