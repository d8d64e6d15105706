// The reflected declarations of the records the puppet's parameters list by
// name (attacks, throws, seats, mounts, tools), of its foe table and of the
// light that follows a puppet.
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareGlueWith.h"
#include <cstddef>

// These three are the records declared below with the base CScriptObject. Each answers with the
// reflected type of its own class, so a new record with that base needs the same line here and its
// mdStruct row in the table at the end.
CDataType *CRideAndRiderAnim::mdGetDataType(void) const { return mdTypeOf<CRideAndRiderAnim>(); }
CDataType *CWayToSeat::mdGetDataType(void) const { return mdTypeOf<CWayToSeat>(); }
CDataType *CPuppetSeatData::mdGetDataType(void) const { return mdTypeOf<CPuppetSeatData>(); }

// The name operation reads the first member as the record's name.
template<class T> consteval auto _NamedGlue(void) {
  // The list is built at compile time and differs between records only in T. A record may use it
  // only when its name is an IDENT at offset 0, since mdGetFirstIdentName is given no member to
  // look for. A record with another kind of name needs its own operation, as the seat has below.
  return mdGlueWith<T>({{DTOB_GETNAME, &mdOperationOf<&mdGetFirstIdentName<T>>}});
}
// Each of these lists is used once more, by mdListOf in the Operations of the same struct in the
// records table. A new named record therefore needs three things that agree: its line here, its
// offset in the assert below and its Operations call.
static constexpr auto _adoShootBlast = _NamedGlue<CShootBlast>();
static constexpr auto _adoShootingProcess = _NamedGlue<CShootingProcess>();
static constexpr auto _adoMeleeBlast = _NamedGlue<CMeleeBlast>();
static constexpr auto _adoMeleeAttack = _NamedGlue<CMeleeAttack>();
static constexpr auto _adoLeapAttack = _NamedGlue<CLeapAttack>();
static constexpr auto _adoRunOverFoeAttack = _NamedGlue<CRunOverFoeAttack>();
static constexpr auto _adoThrowDescription = _NamedGlue<CThrowDescription>();
// A seat lists as its description: the name with its way-point or
// non-player mark.
static void mdGetSeatName(CString &strName, CDataType *, void *pvValue) {
  // A null value gets an empty name, because GetDescription needs a seat to read. Otherwise the
  // text is made anew at each request and follows the flags: a seat named Driver with
  // SF_WAY_POINT_SEAT lists as "Driver (WP)", and with only SF_PUPPETS_CANT_SEAT as "Driver (NA)".
  strName = pvValue != nullptr ? static_cast<const CPuppetSeatData *>(pvValue)->GetDescription() : CString();
}
// The seat takes its own operation and not _NamedGlue, as its text is more than one IDENT. For the
// same reason it is absent from the assert below, and its name member has no fixed place to keep.
static constexpr auto _adoPuppetSeatData =
  mdGlueWith<CPuppetSeatData>({{DTOB_GETNAME, &mdOperationOf<&mdGetSeatName>}});
// A member put in front of the name would still compile, but lists would then read that member's
// bytes as an IDENT. The assert turns such a change into a build error for each of the seven
// records that use _NamedGlue.
static_assert(offsetof(CShootBlast, sb_idBlast) == 0 && offsetof(CShootingProcess, sp_idName) == 0 &&
              offsetof(CMeleeBlast, mb_idBlast) == 0 && offsetof(CMeleeAttack, ma_idName) == 0 &&
              offsetof(CLeapAttack, la_idName) == 0 && offsetof(CRunOverFoeAttack, rof_idName) == 0 &&
              offsetof(CThrowDescription, td_idName) == 0,
              "the name operation reads the first member");

// A row gives the value, its name in the code and the text to show. Where a CReadRepairPlan covers
// a member of an enumeration, it takes the rows as the full list of allowed values, so an
// enumerator added to the type without a row here would be replaced by the default.
static constexpr SDeclEnumEntry _adeePlayerFire[] = {
  {PF_NONE, "PF_NONE", "None"},
  {PF_FIRE01, "PF_FIRE01", "Primary"},
  {PF_FIRE02, "PF_FIRE02", "Secondary"},
};
// By their texts, BT_PHYSICAL is the kind that flies, while the three ray kinds hit at once and
// differ only in the trail they show.
static constexpr SDeclEnumEntry _adeeBulletType[] = {
  {BT_PHYSICAL, "BT_PHYSICAL", "Physical, flying"},
  {BT_RAY_STATIC_TRAIL, "BT_RAY_STATIC_TRAIL", "Static trail, immediate hit"},
  {BT_RAY_MOVING_TRAIL, "BT_RAY_MOVING_TRAIL", "Moving trail, immediate hit"},
  {BT_RAY_NO_TRAIL, "BT_RAY_NO_TRAIL", "No trail, immediate hit"},
  {BT_ELECTRICITY, "BT_ELECTRICITY", "Electricity"},
};
// These are bits and a seat may hold several, so the type is registered with mdFlagSet and not
// mdEnum. CReadRepairPlan passes over flag sets; CPuppetSeatData::mdPostRead clears stray bits
// instead, using SF_ALL_FLAGS. A new flag must be in that mask as well as in this list, or it is
// lost after each read.
static constexpr SDeclEnumEntry _adeeSeatFlags[] = {
  {SF_RIDER_CAN_SHOOT_OWN_WEAPON, "SF_RIDER_CAN_SHOOT_OWN_WEAPON", "Rider can shoot with own weapons"},
  {SF_WAY_POINT_SEAT, "SF_WAY_POINT_SEAT", "This is way point seat"},
  {SF_PUPPETS_CANT_SEAT, "SF_PUPPETS_CANT_SEAT", "Disabled for non-players"},
  {SF_RIDER_DIES_WITH_RIDE, "SF_RIDER_DIES_WITH_RIDE", "Rider dies with ride"},
  {SF_PLAYER_CANT_SEAT, "SF_PLAYER_CANT_SEAT", "Disabled for players"},
  {SF_PLAYER_CAN_BE_DAMAGED, "SF_PLAYER_CAN_BE_DAMAGED", "Player can be damaged"},
  {SF_NON_PLAYER_IS_INVOULNERABLE, "SF_NON_PLAYER_IS_INVOULNERABLE", "Non player is invoulnerable"},
  {SF_PLAYER_CANT_EXIT, "SF_PLAYER_CANT_EXIT", "Player can't exit"},
};
// CShootBlast holds this record by value, so a CReadRepairPlan made for a blast goes into it as
// well. A velocity that is not finite is then reported under the path
// "sb_bfBulletFiring.bf_fBulletVelocity" and takes the value of the default blast.
static constexpr SDeclMember _admBulletFiring[] = {
  MD_MEMBER(CBulletFiring, bf_ctBullets, "INDEX").Display("Bullet count"),
  MD_MEMBER(CBulletFiring, bf_dtDamageType, "EDamageType").Display("Damage type"),
  MD_MEMBER(CBulletFiring, bf_btBulletType, "EBulletType").Display("Bullet type"),
  MD_MEMBER(CBulletFiring, bf_slBulletDamage, "INDEX").Display("Bullet damage"),
  MD_MEMBER(CBulletFiring, bf_fBulletVelocity, "FLOAT").Display("Bullet velocity (m/s)"),
  MD_MEMBER(CBulletFiring, bf_fBulletReach, "FLOAT").Display("Bullet reach (m)"),
  MD_MEMBER(CBulletFiring, bf_fTracerProbability, "FLOAT").Display("Tracer probability"),
};
// The second argument is either the name of a type or mdByIndex with the number of a row in the
// records table at the end. The macro is undefined right after its table, as are the other short
// ones, so that two letters do not stay taken for the rest of the file.
#define SB(Member, dtlType) MD_MEMBER(CShootBlast, Member, dtlType)
// The five graphs are plain CGraph pointers, row 10, so nothing in their type says who owns them;
// MDF_OWNS states that the blast does. The projectile is a smart pointer, row 9, and carries no
// such flag. A graph added here needs the flag if the blast is to own it. sb_idProjectileObsolete
// stays declared but has no text to show.
static constexpr SDeclMember _admShootBlast[] = {
  SB(sb_idBlast, "IDENT").Display("Blast ID"),
  SB(sb_idBarellAttachment, "IDENT").Display("Barrel attachment"),
  SB(sb_fBarrelShootoutDeclineH, "FLOAT").Display("Max barrel shootout decline H"),
  SB(sb_fBarrelShootoutDeclineP, "FLOAT").Display("Max barrel shootout decline P"),
  SB(sb_idProjectileObsolete, "IDENT"),
  SB(sb_pgppProjectileParams, mdByIndex(9)).Display("Projectile"),
  SB(sb_bfBulletFiring, "CBulletFiring").Display("Bullet firing"),
  SB(sb_fScatteringDistance, "FLOAT").Display("Scattering distance (m)"),
  SB(sb_fMinScatteringRange, "FLOAT").Display("Scattering ring min (m)"),
  SB(sb_fMaxScatteringRange, "FLOAT").Display("Scattering ring max (m)"),
  SB(sb_fMinScatteringHeading, "FLOAT").Display("Min scattering heading"),
  SB(sb_fMaxScatteringHeading, "FLOAT").Display("Max scattering heading"),
  SB(sb_fMinScatteringPitch, "FLOAT").Display("Min scattering pitch"),
  SB(sb_fMaxScatteringPitch, "FLOAT").Display("Max scattering pitch"),
  SB(sb_pgrPitchOverDistance, mdByIndex(10)).Display("Throwing pitch over distance").Flags(MDF_OWNS),
  SB(sb_pgrScateringOverConsecutiveShoots, mdByIndex(10))
    .Display("Scatering multiplier (over consecutive shoots)").Flags(MDF_OWNS),
  SB(sb_pgrPredictionOverConsecutiveShoots, mdByIndex(10))
    .Display("Prediction (over consecutive shoots)").Flags(MDF_OWNS),
  SB(sb_fMinPredictionRatio, "FLOAT").Display("Min prediction ratio"),
  SB(sb_fMaxPredictionRatio, "FLOAT").Display("Max prediction ratio"),
  SB(sb_pgrUDMissOverConsecutiveShoots, mdByIndex(10)).Display("Up/down miss (over consecutive shoots)").Flags(MDF_OWNS),
  SB(sb_pgrLRMissOverConsecutiveShoots, mdByIndex(10))
    .Display("Left/right miss (over consecutive shoots)").Flags(MDF_OWNS),
  SB(sb_fMinThrowPitch, "FLOAT").Display("Min throw pitch"),
  SB(sb_fMaxThrowPitch, "FLOAT").Display("Max throw pitch"),
  SB(sb_fMinThrowingVelocity, "FLOAT").Display("Min throwing velocity"),
  SB(sb_fMaxThrowingVelocity, "FLOAT").Display("Max throwing velocity"),
};
#undef SB
// A shooting process holds these by value in a list, row 11. The record has no name operation, so
// its first member is not bound to offset 0 by the assert above.
static constexpr SDeclMember _admShootAnimation[] = {
  MD_MEMBER(CShootAnimation, sa_idShootAnimation, "IDENT").Display("Animation/Term"),
  MD_MEMBER(CShootAnimation, sa_bLerpShootAnimation, "BOOL").Display("Fade in shoot animation"),
  MD_MEMBER(CShootAnimation, sa_bLoopShootAnimation, "BOOL").Display("Loop shoot animation"),
  MD_MEMBER(CShootAnimation, sa_fShootPeriod, "FLOAT").Display("Forced shoot period"),
  MD_MEMBER(CShootAnimation, sa_idAutoGeneratedBlast, "IDENT").Display("Auto generated blast"),
  MD_MEMBER(CShootAnimation, sa_idAutoStartedBlastEffects, "IDENT").Display("Auto generated blast effects"),
  MD_MEMBER(CShootAnimation, sa_bScaleAnimationSpeed, "BOOL").Display("Adjust animation speed"),
};
#define SP(Member, dtlType) MD_MEMBER(CShootingProcess, Member, dtlType)
// The process owns its mover, a plain pointer of row 13 that needs MDF_OWNS, while the fast light
// of row 12 is a smart pointer and goes without. Animations and blasts are two separate lists,
// rows 11 and 0, each holding its records by value, so neither needs an ownership flag.
static constexpr SDeclMember _admShootingProcess[] = {
  SP(sp_idName, "IDENT").Display("Name"),
  SP(sp_fStartAttackDistance, "FLOAT").Display("Start attack distance"),
  SP(sp_fMaxWaitStartAttackPeriod, "FLOAT").Display("Max 'wait start attack' period"),
  SP(sp_bAttackTargetIfCantBeSeen, "BOOL").Display("Start attack if target can't be seen"),
  SP(sp_fStopAttackAngle, "FLOAT").Display("Stop attack angle"),
  SP(sp_pfPlayerFire, "PlayerFire").Display("Player fire"),
  SP(sp_pmcCharacterMover, mdByIndex(13)).Display("Attack mover").Flags(MDF_OWNS),
  SP(sp_fWaitBeforeShooting, "FLOAT").Display("Wait before preparing"),
  SP(sp_idPrepareAnimation, "IDENT").Display("Prepare animation"),
  SP(sp_idAimAnimation, "IDENT").Display("Aiming animation"),
  SP(sp_bLerpInAimAnimation, "BOOL").Display("Lerp in aiming animation"),
  SP(sp_bLerpOutAimAnimation, "BOOL").Display("Lerp out aiming animation"),
  SP(sp_fAimTime, "FLOAT").Display("Aiming time"),
  SP(sp_fWaitBeforeFirstAutoBlast, "FLOAT").Display("Wait before first auto generated blast"),
  SP(sp_asaShootAnimations, mdByIndex(11)).Display("Shoot animations"),
  SP(sp_fWaitAfterLastAutoBlast, "FLOAT").Display("Wait after last auto generated blast"),
  SP(sp_bMustStopToShoot, "BOOL").Display("Must stop to shoot"),
  SP(sp_idReloadAnimation, "IDENT").Display("Reload animation"),
  SP(sp_bUnprepareAsInvertedPrepare, "BOOL").Display("Unprepare as inverted prepare"),
  SP(sp_idUnprepareAnimation, "IDENT").Display("Unprepare animation"),
  SP(sp_fWaitAfterShooting, "FLOAT").Display("Wait after shooting"),
  SP(sp_pflpShootFastLight, mdByIndex(12)).Display("Shoot fast light"),
  SP(sp_csbBlasts, mdByIndex(0)).Display("Shoot blasts"),
};
#undef SP
#define MB(Member, dtlType) MD_MEMBER(CMeleeBlast, Member, dtlType)
// Go by the declared type and not by the prefix: mb_slDamage and mb_slEnvironmentDamageOverride
// are FLOAT, so a repair plan tests them for a finite number. The damage of a leap,
// la_slInflictedDamage, is an SLONG and gets no such test.
static constexpr SDeclMember _admMeleeBlast[] = {
  MB(mb_idBlast, "IDENT").Display("Blast ID"),
  MB(mb_idAttachment, "IDENT").Display("Attachment"),
  MB(mb_fDamageRadius, "FLOAT").Display("Damage radius"),
  MB(mb_dtDamageType, "EDamageType").Display("Damage type"),
  MB(mb_slDamage, "FLOAT").Display("Applied damage"),
  MB(mb_idSoundWhenFoeKicked, "IDENT").Display("Sound scheme term when foe kicked"),
  MB(mb_slEnvironmentDamageOverride, "FLOAT").Display("Environment damage override"),
  MB(mb_fLaunchHeading, "FLOAT").Display("Foe launch heading"),
  MB(mb_fLaunchPitch, "FLOAT").Display("Foe launch pitch"),
  MB(mb_fFoeKickImpulse, "FLOAT").Display("Foe kick impulse"),
  MB(mb_bDamageChainStart, "BOOL").Display("Damage chain start"),
};
#undef MB
// The list of blasts bears the prefix sp_ of the shooting process, but it is a member of this
// record and holds CMeleeBlast, row 1. Renaming a member changes the name it is declared under;
// the seat table below shows how an Alias keeps an earlier name readable.
static constexpr SDeclMember _admMeleeAttack[] = {
  MD_MEMBER(CMeleeAttack, ma_idName, "IDENT").Display("Name"),
  MD_MEMBER(CMeleeAttack, ma_pfPlayerFire, "PlayerFire").Display("Player fire"),
  MD_MEMBER(CMeleeAttack, ma_idAnimation, "IDENT").Display("Animation"),
  MD_MEMBER(CMeleeAttack, sp_cmbMeleeBlasts, mdByIndex(1)).Display("Melee blasts"),
};
#define LA(Member, dtlType) MD_MEMBER(CLeapAttack, Member, dtlType)
// A leap carries its single hit in its own members: damage, type, launch angles and kick impulse.
// Melee and run-over attacks keep the same kind of data in a list of CMeleeBlast, so a change to
// that record does not reach the leap.
static constexpr SDeclMember _admLeapAttack[] = {
  LA(la_idName, "IDENT").Display("Name"),
  LA(la_fFoeDistance, "FLOAT").Display("Foe distance"),
  LA(la_fFoeVerticalDistance, "FLOAT").Display("Foe vertical distance"),
  LA(la_pfPlayerFire, "PlayerFire").Display("Player fire"),
  LA(la_fForwardVelocityMultiplier, "FLOAT").Display("Leap forward velocity multiplier"),
  LA(la_fUpVelocityImpulse, "FLOAT").Display("Leap up velocity impulse"),
  LA(la_fHeadingRandomAngle, "FLOAT").Display("Heading random angle"),
  LA(la_idAnimation, "IDENT").Display("Animation"),
  LA(la_bLoopAnimation, "BOOL").Display("Loop animation"),
  LA(la_slInflictedDamage, "SLONG").Display("Inflicted damage"),
  LA(la_dtDamageType, "EDamageType").Display("Damage type"),
  LA(la_fLaunchHeading, "FLOAT").Display("Foe launch heading"),
  LA(la_fLaunchPitch, "FLOAT").Display("Foe launch pitch"),
  LA(la_fFoeKickImpulse, "FLOAT").Display("Foe kick impulse"),
  LA(la_fRunAwayTime, "FLOAT").Display("Run away period"),
  LA(la_bRotateTowardsFoeDuringWait, "BOOL").Display("Should rotate towards foe"),
  LA(la_idBeforeRotateAnimation, "IDENT").Display("Animation before rotation"),
  LA(la_fBeforeAnimationProbability, "FLOAT").Display("Before rotation animation probability"),
  LA(la_idAfterRotateAnimation, "IDENT").Display("Animation after rotation"),
  LA(la_fAfterAnimationProbability, "FLOAT").Display("After rotation animation probability"),
  LA(la_fWaitAfterAttackTime, "FLOAT").Display("Wait after period"),
};
#undef LA
#define ROF(Member, dtlType) MD_MEMBER(CRunOverFoeAttack, Member, dtlType)
// The blasts are of row 1, the same list type that CMeleeAttack uses, so a member added to
// CMeleeBlast appears in both kinds of attack.
static constexpr SDeclMember _admRunOverFoeAttack[] = {
  ROF(rof_idName, "IDENT").Display("Name"),
  ROF(rof_pfPlayerFire, "PlayerFire").Display("Player fire"),
  ROF(rof_fSpeedMultiplier, "FLOAT").Display("Speed multiplier"),
  ROF(rof_fRunOverFoeTimeMin, "FLOAT").Display("Run over foe time min"),
  ROF(rof_fRunOverFoeTimeMax, "FLOAT").Display("Run over foe time max"),
  ROF(rof_fRunTroughDistance, "FLOAT").Display("Run trough distance"),
  ROF(rof_fKickAnimDistance, "FLOAT").Display("Kick anim distance"),
  ROF(rof_idKickAnim, "IDENT").Display("Kick anim"),
  ROF(rof_fPostAttackWait, "FLOAT").Display("Post attack wait"),
  ROF(rof_fTargetHeight, "FLOAT").Display("Target height"),
  ROF(rof_cmbMeleeBlasts, mdByIndex(1)).Display("Melee blasts"),
};
#undef ROF
// One list for each kind of attack, rows 2 to 5 of the records table in the same order. The
// attacks are held by value, and a new kind needs its own array row there besides its member here.
static constexpr SDeclMember _admPuppetAttack[] = {
  MD_MEMBER(CPuppetAttack, pa_aspShoot, mdByIndex(2)).Display("Shoot"),
  MD_MEMBER(CPuppetAttack, pa_cmaMelee, mdByIndex(3)).Display("Melee"),
  MD_MEMBER(CPuppetAttack, pa_claLeap, mdByIndex(4)).Display("Leap"),
  MD_MEMBER(CPuppetAttack, pa_crofRunOverFoe, mdByIndex(5)).Display("Run over foe"),
};
// All three curves are plain pointers of row 10, so each needs MDF_OWNS to mark the throw
// description as its owner.
static constexpr SDeclMember _admThrowDescription[] = {
  MD_MEMBER(CThrowDescription, td_idName, "IDENT").Display("Name"),
  MD_MEMBER(CThrowDescription, td_pgrPitchOverDist, mdByIndex(10)).Display("Pitch over distance").Flags(MDF_OWNS),
  MD_MEMBER(CThrowDescription, td_pgrUnderhitOverDist, mdByIndex(10)).Display("Underhit over distance")
    .Flags(MDF_OWNS),
  MD_MEMBER(CThrowDescription, td_pgrPredictionOverDist, mdByIndex(10)).Display("Prediction over distance")
    .Flags(MDF_OWNS),
  MD_MEMBER(CThrowDescription, td_fMinThrowingVelocity, "FLOAT").Display("Min throw velocity"),
  MD_MEMBER(CThrowDescription, td_fMaxThrowingVelocity, "FLOAT").Display("Max throw velocity"),
};
// The constructor sets psd_idRidePartToAttachTo to "Main", so that is what a seat holds until
// something else is written to it. The flags are named by their type, "SeatFlags", which must
// match the mdFlagSet row below. The ways to seat lie in the record by value, and GetWayToSeat
// hands out a pointer into that list, so such a pointer must not be kept across a change of the
// list.
static constexpr SDeclMember _admPuppetSeatData[] = {
  MD_MEMBER(CPuppetSeatData, psd_idSeatName, "IDENT").Display("Seat name"),
  MD_MEMBER(CPuppetSeatData, psd_idSeatAttachment, "IDENT").Display("Seat attachment"),
  MD_MEMBER(CPuppetSeatData, psd_idOperatedFromSeat, "IDENT").Display("Operated from seat"),
  MD_MEMBER(CPuppetSeatData, psd_sfSeatFlags, "SeatFlags").Display("Seat flags"),
  MD_MEMBER(CPuppetSeatData, psd_idRiderMechanism, "IDENT").Display("Rider mechanism"),
  // Stored files of earlier versions name it psd_idSittingAnim.
  MD_MEMBER(CPuppetSeatData, psd_idRiderAnimRideNotMoving, "IDENT").Alias("psd_idSittingAnim")
    .Display("Rider anim for ride not moving"),
  MD_MEMBER(CPuppetSeatData, psd_idRiderAnimRideMoving, "IDENT").Display("Rider anim for ride moving"),
  MD_MEMBER(CPuppetSeatData, psd_idApproachFromSeat, "IDENT").Display("Approach from seat"),
  MD_MEMBER(CPuppetSeatData, psd_idRidePartToAttachTo, "IDENT").Display("Ride's part to attach to"),
  MD_MEMBER(CPuppetSeatData, psd_bRiderCanTurnHead, "BOOL").Display("Rider can turn head"),
  MD_MEMBER(CPuppetSeatData, psd_csoWaysToSeat, mdByIndex(14)).Display("Ways to seat"),
};
// One step of a sequence for getting in or out: it pairs an animation of the rider with one of the
// ride. CWayToSeat holds these steps by value in its lists.
static constexpr SDeclMember _admRideAndRiderAnim[] = {
  MD_MEMBER(CRideAndRiderAnim, rra_idRiderAnim, "IDENT").Display("Rider animation"),
  MD_MEMBER(CRideAndRiderAnim, rra_idRideAnim, "IDENT").Display("Ride animation"),
  MD_MEMBER(CRideAndRiderAnim, rra_bLerpRiderPlacement, "BOOL").Display("Lerp rider placement"),
  MD_MEMBER(CRideAndRiderAnim, rra_bPlayReversed, "BOOL").Display("Play reversed"),
};
// Entering and exiting are two lists of the same type, row 15, and each has its own steps. Nothing
// in the declaration ties one to the other, so a change to the entering steps leaves the exiting
// steps as they were.
static constexpr SDeclMember _admWayToSeat[] = {
  MD_MEMBER(CWayToSeat, wts_idEnterPointAttachment, "IDENT").Display("Enter point attachment"),
  MD_MEMBER(CWayToSeat, wts_csoEnteringAnimSequence, mdByIndex(15)).Display("Entering anim sequence"),
  MD_MEMBER(CWayToSeat, wts_csoExitingAnimSequence, mdByIndex(15)).Display("Exiting anim sequence"),
};
// The two obsolete identifiers are declared without a text to show. cm_pppPuppetParams is declared
// through row 9 as Ptr<CEntityParams>, the same type as the projectile of a blast, so go by that
// and not by its prefix. Both pointers are smart ones and carry no MDF_OWNS.
static constexpr SDeclMember _admCharacterMount[] = {
  MD_MEMBER(CCharacterMount, cm_idCharacterObsolete, "IDENT"),
  MD_MEMBER(CCharacterMount, cm_idBehaviorObsolete, "IDENT"),
  MD_MEMBER(CCharacterMount, cm_idSeat, "IDENT").Display("Seat"),
  MD_MEMBER(CCharacterMount, cm_pppPuppetParams, mdByIndex(9)).Display("Puppet params"),
  MD_MEMBER(CCharacterMount, cm_pcbCharacterBehavior, mdByIndex(16)).Display("Character behavior"),
};
// Wraps the list of mounts, row 6, in a struct of its own, so that a member can be declared with
// the plain name "CCharacterMounts" and needs no index.
static constexpr SDeclMember _admCharacterMounts[] = {
  MD_MEMBER(CCharacterMounts, cm_acmMounts, mdByIndex(6)).Display("Mounts"),
};
// The tool is a smart pointer, row 7, and the mount takes no ownership flag for it. The identifier
// before it is declared without a text to show.
static constexpr SDeclMember _admMountedTool[] = {
  MD_MEMBER(CMountedTool, mt_idToolObsolete, "IDENT"),
  MD_MEMBER(CMountedTool, mt_pctTool, mdByIndex(7)).Display("Tool"),
};
// Both members are identifiers and not pointers, so the record owns nothing and refers to the tool
// and the part by name only.
static constexpr SDeclMember _admShieldDescription[] = {
  MD_MEMBER(CShieldDescription, sd_idShieldTool, "IDENT").Display("Shield tool"),
  MD_MEMBER(CShieldDescription, sd_idShieldPart, "IDENT").Display("Shield part name"),
};
// Registered with mdEnum, so a member holds exactly one of these values. Having health and being
// destroyable are thus alternatives here, not bits to combine as the seat flags are.
static constexpr SDeclEnumEntry _adeeForcedModelDestruction[] = {
  {FMD_NONE, "FMD_NONE", "None"},
  {FMD_MODEL_HAS_HEALTH, "FMD_MODEL_HAS_HEALTH", "Model has health"},
  {FMD_MODEL_CAN_BE_DESTROYED, "FMD_MODEL_CAN_BE_DESTROYED", "Model can be destroyed"},
};
// The same foe table has opposite meanings under the two values. With one entry in it, FTI_EXCLUDE
// says that this foe can't be attacked, and FTI_INCLUDE says that it can.
static constexpr SDeclEnumEntry _adeeFoeTableInterpreter[] = {
  {FTI_EXCLUDE, "FTI_EXCLUDE", "Can't attack foe table entries"},
  {FTI_INCLUDE, "FTI_INCLUDE", "Can attack foe table entries"},
};
// The table is a list of identifiers, row 8, and says nothing by itself: read it together with the
// interpreter, and change the two together, or the listed foes switch sides.
static constexpr SDeclMember _admFoeAssigning[] = {
  MD_MEMBER(CFoeAssigning, fa_ftiFoeTableInterpreter, "FoeTableInterpreter").Display("Foe table interpreter"),
  MD_MEMBER(CFoeAssigning, fa_aidFoeTable, mdByIndex(8)).Display("Foe table"),
};
// Both times belong to the running component. The flag keeps them out of files and copies, so a
// component that was read or copied does not carry over the times of its source.
static constexpr SDeclMember _admPuppetFastLightComponent[] = {
  MD_MEMBER(CPuppetFastLightComponent, pflc_tmLastActive, "Time").Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CPuppetFastLightComponent, pflc_tmStart, "Time").Flags(MDF_NOTSAVEDORCOPIED),
};
// The first 17 rows carry their own position, 0 to 16, and mdByIndex in the member tables refers
// to them by it: mdByIndex(0) in sp_csbBlasts is the list of CShootBlast. Moving or inserting a
// row among them would give members another type, so a new array or pointer type goes after row 16
// with the number 17. The enumerations and structs that follow are referred to by name, and there
// the string must match the one in the member's declaration.
static constexpr SDeclRecord _adrPuppetParamsRecords[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CShootBlast>", "CShootBlast"),
  mdStaticStackArrayType(1, "CStaticStackArray<CMeleeBlast>", "CMeleeBlast"),
  mdStaticStackArrayType(2, "CStaticStackArray<CShootingProcess>", "CShootingProcess"),
  mdStaticStackArrayType(3, "CStaticStackArray<CMeleeAttack>", "CMeleeAttack"),
  mdStaticStackArrayType(4, "CStaticStackArray<CLeapAttack>", "CLeapAttack"),
  mdStaticStackArrayType(5, "CStaticStackArray<CRunOverFoeAttack>", "CRunOverFoeAttack"),
  mdStaticStackArrayType(6, "CStaticStackArray<CCharacterMount>", "CCharacterMount"),
  mdSmartPointerType(7, "Ptr<CCharacterTool>", "CCharacterTool"),
  mdStaticStackArrayType(8, "CStaticStackArray<IDENT>", "IDENT"),
  mdSmartPointerType(9, "Ptr<CEntityParams>", "CEntityParams"),
  mdPointerType(10, "CGraph*", "CGraph"),
  mdStaticStackArrayType(11, "CStaticStackArray<CShootAnimation>", "CShootAnimation"),
  mdSmartPointerType(12, "Ptr<CFastLightParams>", "CFastLightParams"),
  mdPointerType(13, "SMoveCharacter*", "SMoveCharacter"),
  mdStaticStackArrayType(14, "CStaticStackArray<CWayToSeat>", "CWayToSeat"),
  mdStaticStackArrayType(15, "CStaticStackArray<CRideAndRiderAnim>", "CRideAndRiderAnim"),
  mdSmartPointerType(16, "Ptr<CCharacterBehavior>", "CCharacterBehavior"),
  mdEnum<PlayerFire>("PlayerFire", _adeePlayerFire),
  mdEnum<EBulletType>("EBulletType", _adeeBulletType),
  mdFlagSet<SeatFlags>("SeatFlags", _adeeSeatFlags),
  mdStruct<CBulletFiring>("CBulletFiring").Display("Bullet firing").Members(_admBulletFiring)
    .Operations(mdGlue<CBulletFiring>()),
  mdStruct<CShootAnimation>("CShootAnimation").Display("Shoot animation").Members(_admShootAnimation),
  mdStruct<CShootBlast>("CShootBlast").Members(_admShootBlast).Operations(mdListOf(_adoShootBlast)),
  mdStruct<CShootingProcess>("CShootingProcess").Display("Shooting process").Members(_admShootingProcess).Operations(mdListOf(_adoShootingProcess)),
  mdStruct<CMeleeBlast>("CMeleeBlast").Members(_admMeleeBlast).Operations(mdListOf(_adoMeleeBlast)),
  mdStruct<CMeleeAttack>("CMeleeAttack").Members(_admMeleeAttack).Operations(mdListOf(_adoMeleeAttack)),
  mdStruct<CLeapAttack>("CLeapAttack").Display("Leap attack").Members(_admLeapAttack).Operations(mdListOf(_adoLeapAttack)),
  mdStruct<CRunOverFoeAttack>("CRunOverFoeAttack").Display("Run over foe attack").Members(_admRunOverFoeAttack)
    .Operations(mdListOf(_adoRunOverFoeAttack)),
  mdStruct<CPuppetAttack>("CPuppetAttack").Members(_admPuppetAttack),
  mdStruct<CThrowDescription>("CThrowDescription").Members(_admThrowDescription)
    .Operations(mdListOf(_adoThrowDescription)),
  mdStruct<CPuppetSeatData>("CPuppetSeatData").Base("CScriptObject").Display("Puppet seat data").Members(_admPuppetSeatData).Operations(mdListOf(_adoPuppetSeatData)),
  mdStruct<CRideAndRiderAnim>("CRideAndRiderAnim").Base("CScriptObject").Members(_admRideAndRiderAnim),
  mdStruct<CWayToSeat>("CWayToSeat").Base("CScriptObject").Display("Way to sit").Members(_admWayToSeat),
  mdStruct<CCharacterMount>("CCharacterMount").Members(_admCharacterMount),
  mdStruct<CCharacterMounts>("CCharacterMounts").Members(_admCharacterMounts),
  mdStruct<CMountedTool>("CMountedTool").Members(_admMountedTool),
  mdStruct<CShieldDescription>("CShieldDescription").Members(_admShieldDescription),
  mdEnum<FoeTableInterpreter>("FoeTableInterpreter", _adeeFoeTableInterpreter),
  mdEnum<ForcedModelDestruction>("ForcedModelDestruction", _adeeForcedModelDestruction),
  mdStruct<CFoeAssigning>("CFoeAssigning").Members(_admFoeAssigning),
  mdStruct<CPuppetFastLightComponent>("CPuppetFastLightComponent").Members(_admPuppetFastLightComponent),
};
// The whole table goes in as one block. The numbered rows and the member tables that use them
// belong together, so a record moved to another block has to take along the array and pointer
// types it refers to by index, with numbers that fit its new table.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/PuppetParamsRecords", _adrPuppetParamsRecords);
