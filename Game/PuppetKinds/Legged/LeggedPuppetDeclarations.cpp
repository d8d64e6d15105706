// The reflection of the legged puppets: their enumerations, the members of
// the legged puppet with their ids, the emotion and shield script methods
// and the two legged kinds of levels.
#include "Game/PuppetKinds/Legged/KnockOuts/LeggedKnockOutDeclarations.h"
#include "Game/PuppetKinds/Legged/Leaps/LeggedLeapDeclarations.h"
#include "Game/PuppetKinds/Legged/Rides/LeggedRideDeclarations.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Modifiers/ConstantShaderModifier.h"
#include "Engine/Model/Animation/Adjusters/LerpToAnimAdjuster.h"
#include "Engine/Model/Animation/Adjusters/SpineAdjuster.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

// Each entry holds the enumerator, its name as text and a display text. The name is a separate
// string, so renaming an enumerator means changing both.
constexpr SDeclEnumEntry _adeeStepFootType[] = {
  {SFT_IGNORE, "SFT_IGNORE", "Ignore"},
  {SFT_LEFT_FOOT, "SFT_LEFT_FOOT", "Left foot"},
  {SFT_RIGHT_FOOT, "SFT_RIGHT_FOOT", "Right foot"},
};
// Apart from PP_INVALID, these poses are the ones the two pose conversions of the locomotion map
// one to one. A new pose needs an entry here as well as a case in each conversion, or it falls
// back to standing there.
constexpr SDeclEnumEntry _adeePuppetPose[] = {
  {PP_INVALID, "PP_INVALID", "Invalid"}, {PP_STAND, "PP_STAND", "Stand"},   {PP_CROUCH, "PP_CROUCH", "Crouch"},
  {PP_DIVE, "PP_DIVE", "Dive"},          {PP_SWIM, "PP_SWIM", "Swim"},      {PP_FLY, "PP_FLY", "Fly"},
  {PP_FALL, "PP_FALL", "Fall"},          {PP_ROLL, "PP_ROLL", "Roll"},      {PP_KO, "PP_KO", "Knock out"},
  {PP_RIDDING, "PP_RIDDING", "Ridding"}, {PP_RIDDEN, "PP_RIDDEN", "Ridden"},
};
// GetMoveDirectionOfVector yields only left, forward, right, backward, up and down. The invalid,
// stop and turn entries are not results of that function.
constexpr SDeclEnumEntry _adeeMovingDirection[] = {
  {MD_INVALID, "MD_INVALID", "Invalid"},     {MD_LEFT, "MD_LEFT", "Left"},
  {MD_FORWARD, "MD_FORWARD", "Forward"},     {MD_RIGHT, "MD_RIGHT", "Right"},
  {MD_BACKWARD, "MD_BACKWARD", "Backward"},  {MD_STOP, "MD_STOP", "Stop"},
  {MD_TURNLEFT, "MD_TURNLEFT", "Turn left"}, {MD_TURNRIGHT, "MD_TURNRIGHT", "Turn right"},
  {MD_UP, "MD_UP", "Up"},                    {MD_DOWN, "MD_DOWN", "Down"},
};
// The display texts of the last four name two things: where the puppet flies from, in brackets,
// and which kind of attack it makes. EFT_FLY_AIR_GROUND, for example, reads as flying in the air
// with a ground attack.
constexpr SDeclEnumEntry _adeeEnemyFlyType[] = {
  {EFT_IGNORE, "EFT_IGNORE", "Ignore"},
  {EFT_GROUND_ONLY, "EFT_GROUND_ONLY", "Ground only"},
  {EFT_FLY_ONLY, "EFT_FLY_ONLY", "Fly only"},
  {EFT_FLY_GROUND_GROUND, "EFT_FLY_GROUND_GROUND", "Fly(ground) - ground attack"},
  {EFT_FLY_GROUND_AIR, "EFT_FLY_GROUND_AIR", "Fly(ground) - air attack"},
  {EFT_FLY_AIR_GROUND, "EFT_FLY_AIR_GROUND", "Fly(air) - ground attack"},
  {EFT_FLY_AIR_AIR, "EFT_FLY_AIR_AIR", "Fly(air) - air attack"},
};
// These entries have no display text, so they pass null where the other tables pass a string.
constexpr SDeclEnumEntry _adeeRideAndRiderSequence[] = {
  {RRS_ENTERING, "RRS_ENTERING", nullptr},
  {RRS_EXITING, "RRS_EXITING", nullptr},
};

// Members that peers keep equal carry this hint.
constexpr SDeclHint _adhSync[] = {{"sync", ""}};

// Shortens the member list by fixing the class, so each line gives just the member and its type.
// It is undefined right after the table, which keeps the short name out of the rest of the file.
#define LM(Member, dtlType) MD_MEMBER(CLeggedPuppetEntity, Member, dtlType)
// Types are given by name or, for pointers and handles, by the number of a record in the block
// below: mdByIndex(0) is the spine adjuster pointer and mdByIndex(2) the shader modifier handle.
// The type text must agree with the C++ member. The sync hint marks pose, front and look angles,
// move direction, shield, emotion and launch end time. The leap's own flags and start times go
// without it, as the leap code sets them where it runs. Aliases are identifiers of single members,
// so a new one must not reuse a number already in this table.
constexpr SDeclMember _admLeggedPuppetEntity[] = {
  LM(en_bLeggedLocomotionActive, "BOOL"),
  LM(en_ppPuppetPose, "EPuppetPose").Alias("80").Hints(_adhSync),
  LM(en_fBodyEulH, "FLOAT"),
  LM(en_vFrontEul, "Vector3f").Alias("50").Hints(_adhSync),
  LM(en_vLookDirEul, "Vector3f").Alias("51").Hints(_adhSync),
  LM(en_bForcingDesiredFront, "BOOL"),
  LM(en_vForcedDesiredFrontEul, "Vector3f"),
  LM(en_bAddingThrust, "BOOL"),
  LM(en_mdMoveDirection, "EMovingDirection").Alias("52").Hints(_adhSync),
  LM(en_fOldDesTempoToDesLook, "FLOAT").Alias("70"),
  LM(en_iOldMoveDirection, "INDEX").Alias("71"),
  // Made again at creation: never saved or copied.
  LM(en_psaSpineAdjuster, mdByIndex(0)).Alias("72").Flags(MDF_NOTSAVEDORCOPIED),
  LM(en_pltaLerpToAnim, mdByIndex(1)).Flags(MDF_NOTSAVEDORCOPIED),
  LM(en_ppOldPuppetPose, "EPuppetPose"),
  LM(en_bJumpButtonReleased, "BOOL").Alias("81"),
  LM(en_bInTheAirAfterJump, "BOOL").Alias("82"),
  LM(en_tmDived, "Time"),
  LM(en_fLastFluidRatio, "FLOAT"),
  LM(en_fLastFluidDensity, "FLOAT").Alias("521"),
  LM(en_mapDesiredPose, "MovingAnimationPose"),
  LM(en_marDesiredReadiness, "MovingAnimationReadiness"),
  LM(en_tmLastJump, "Time").Alias("106"),
  LM(en_bUsesAirControl, "BOOL"),
  LM(en_tmLastAirControlDesired, "Time"),
  LM(en_fAirControlTime, "FLOAT"),
  LM(en_fAirControlFactor, "FLOAT"),
  LM(en_fAirControlVelocityMultiplier, "FLOAT"),
  LM(en_bAutoAnimations, "BOOL").Alias("110"),
  LM(en_madLast, "CMovingAnimData"),
  LM(en_mad, "CMovingAnimData"),
  LM(en_fLastTestedMoveSpeed, "FLOAT"),
  LM(en_idPoseChangeAllAnim, "IDENT"),
  LM(en_idPoseChangeBodyAnim, "IDENT"),
  LM(en_idAllAnim, "IDENT"),
  LM(en_idBodyAnim, "IDENT"),
  LM(en_bLastReverse, "BOOL"),
  LM(en_fLastSeenNominalVelocity, "FLOAT"),
  LM(en_fLastSeenMoveSpeed, "FLOAT"),
  LM(en_tmPoseChangeEnd, "Time"),
  LM(en_rrsRideAndRiderSequence, "RideAndRiderSequence"),
  LM(en_tmStartEnteringIntoRide, "Time"),
  LM(en_tmStartExitingFromRide, "Time"),
  LM(en_qvStartEnteringIntoRideLook, "QuatVect"),
  LM(en_qvStartExitingFromRideLook, "QuatVect"),
  LM(en_bLerpRiderPlacement, "BOOL"),
  LM(en_tmRiderAnimStart, "Time"),
  LM(en_qvRiderStart, "QuatVect"),
  LM(en_fRiderAnimLength, "FLOAT"),
  LM(en_cssShieldStatus, "CharacterShieldStatus").Hints(_adhSync),
  LM(en_ceCharacterEmotion, "CharacterEmotion").Hints(_adhSync),
  LM(en_tmResetShieldState, "Time"),
  LM(en_tmResetEmotionState, "Time"),
  LM(en_tmLastKO, "Time"),
  LM(en_bLastPlayedMoveAnim, "BOOL"),
  LM(en_iCurrRideAndRiderAnimPair, "INDEX"),
  LM(en_bLeapFoeHit, "BOOL"),
  LM(en_bLeapGroundTouched, "BOOL"),
  LM(en_tmLeapAttackStarted, "Time"),
  LM(en_tmRotateTowardsFoeStart, "Time"),
  LM(en_tmLaunchEndTime, "Time").Alias("420").Hints(_adhSync),
  LM(en_eftEnemyFlyType, "VQ1EnemyFlyType").Alias("500"),
  LM(en_fJumpHeightOverride, "FLOAT").Alias("501"),
  LM(en_fFallHeightOverride, "FLOAT").Alias("502"),
  LM(en_hcsmShootMeat, mdByIndex(2)).Alias("510"),
  LM(en_hcsmShootMeatPower, mdByIndex(3)).Alias("517"),
  LM(en_tmRagdollMechanismSet, "Time").Alias("511"),
  LM(en_bAutoStartKnockOut, "BOOL").Alias("512"),
  LM(en_fLastPuppetYAbs, "FLOAT").Alias("513"),
  LM(en_fRenderableOffsetY, "FLOAT").Alias("514"),
  LM(en_tmSmoothoutYStart, "Time").Alias("516"),
  LM(en_bKickedThisFrame, "BOOL").Alias("518"),
};
#undef LM

// The model pointer is the one member the generic kind adds; its type is record 7 of the block,
// the smart pointer to a model configuration.
constexpr SDeclMember _admGenericLeggedPuppetEntity[] = {
  MD_MEMBER(CGenericLeggedPuppetEntity, en_pmcModel, mdByIndex(7)),
};

// Argument lists hold type and name as text, so they must follow the signature of SetEmotionState
// by hand.
constexpr SDeclArgument _adaEmotion[] = {{"CString", "strEmotion"}};
// The shield state also arrives as text, not as the CharacterShieldStatus that the member list
// gives for en_cssShieldStatus.
constexpr SDeclArgument _adaShield[] = {{"CString", "strShieldState"}};
// Scripts make a legged rider fall out of its ride, enter and leave rides,
// and set its emotion and shield.
constexpr SDeclTypeLink _adtlLeggedPuppetMethods[] = {mdByIndex(4), mdByIndex(5), mdByIndex(6),
                                                      LEGGED_KNOCKOUT_METHOD_LINKS, LEGGED_LEAP_METHOD_LINKS,
                                                      LEGGED_RIDE_METHOD_LINKS};

// The leading numbers are what mdByIndex refers to, so they must stay unique across this list and
// the knock-out, leap and ride macros; the leaps take 70 to 76. Changing one means changing its
// references in the member and method tables too. A method needs both its record here and its link
// in the method table. FallOutFromTheRide is implemented by CPuppetEntity but declared under the
// legged class, once as a function type and once as a global that points to type 4. Both level
// kinds name CLeggedPuppetEntity as their base and so build on its members and methods.
constexpr SDeclRecord _adrLeggedPuppet[] = {
  mdPointerType(0, "CSpineAdjuster*", "CSpineAdjuster"),
  mdPointerType(1, "CLerpToAnimAdjuster*", "CLerpToAnimAdjuster"),
  mdHandleType(2, "Handle<CShaderModifier>", "CShaderModifier"),
  mdHandleType(3, "Handle<CConstantShaderModifier>", "CConstantShaderModifier"),
  mdFunctionType<&CPuppetEntity::FallOutFromTheRide>(4, "CLeggedPuppetEntity", "FallOutFromTheRide", "void")
    .Flags(DTF_WORLDDATA),
  mdFunctionGlobal<&CPuppetEntity::FallOutFromTheRide>("CLeggedPuppetEntity::FallOutFromTheRide", 4),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 5, CLeggedPuppetEntity, SetEmotionState, "void", _adaEmotion),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 6, CLeggedPuppetEntity, SetShieldState, "void", _adaShield),
  mdSmartPointerType(7, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  LEGGED_KNOCKOUT_METHOD_RECORDS,
  LEGGED_LEAP_METHOD_RECORDS,
  LEGGED_RIDE_METHOD_RECORDS,
  mdEnum<StepFootType>("StepFootType", _adeeStepFootType),
  mdEnum<EPuppetPose>("EPuppetPose", _adeePuppetPose),
  mdEnum<EMovingDirection>("EMovingDirection", _adeeMovingDirection),
  mdEnum<VQ1EnemyFlyType>("VQ1EnemyFlyType", _adeeEnemyFlyType),
  mdEnum<RideAndRiderSequence>("RideAndRiderSequence", _adeeRideAndRiderSequence),
  mdStruct<CLeggedPuppetEntity>("CLeggedPuppetEntity").Base("CPuppetEntity").Display("Legged puppet")
    .Members(_admLeggedPuppetEntity).Methods(_adtlLeggedPuppetMethods),
  mdStruct<CLeggedCharacterEntity>("CLeggedCharacterEntity").Base("CLeggedPuppetEntity").Display("Legged character"),
  mdStruct<CGenericLeggedPuppetEntity>("CGenericLeggedPuppetEntity").Base("CLeggedPuppetEntity")
    .Display("Generic legged puppet").Members(_admGenericLeggedPuppetEntity),
};

}  // namespace
// Hands the whole record list to the reflection under this project and block name. The tables
// above take effect only through this line, since they are local to the file.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/LeggedPuppet", _adrLeggedPuppet);
