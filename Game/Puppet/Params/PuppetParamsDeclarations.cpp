// The reflected declarations of the puppet's parameter resource and the
// records of its health, body, death, movement and effects.
#include "Game/Puppet/Params/PuppetParams.h"
#include "Engine/Reflection/Declare/Declare.h"

// Overrides the virtual of the base, so code that holds only a base pointer still gets the
// descriptor of CPuppetParams. mdPostRead builds its repair plan from the same mdTypeOf call. A
// derived class needs an override of its own, or its objects would report themselves as
// CPuppetParams.
CDataType *CPuppetParams::mdGetDataType(void) const { return mdTypeOf<CPuppetParams>(); }

// The top level of the resource: the members are mainly nested records, named by type string and
// declared in tables of their own. Containers and pointers go through mdByIndex instead, whose
// number is the first argument of an entry in _adrPuppetParams: pp_csoSeats gives 8, which is
// CStaticStackArray<CPuppetSeatData>. MDF_OWNS stands on pp_hcmGenericMounts alone, because it is
// a raw pointer that the destructor of CPuppetParams deletes; the flag and that delete must stay
// in agreement.
static constexpr SDeclMember _admPuppetParams[] = {
  MD_MEMBER(CPuppetParams, pp_idCharacterClass, "IDENT").Display("Character class"),
  MD_MEMBER(CPuppetParams, pp_phpHealth, "CPuppetHealthParams").Display("Health"),
  MD_MEMBER(CPuppetParams, pp_pbpBody, "CPuppetBodyParams").Display("Body"),
  MD_MEMBER(CPuppetParams, pp_maMovingAbilities, "CMovingAbilities").Display("Moving abilities"),
  MD_MEMBER(CPuppetParams, pp_pfxEffectParams, "CPuppetEffectParams").Display("Effect params"),
  MD_MEMBER(CPuppetParams, pp_pppProjectileParams, "CPuppetProjectileParams").Display("Shooting params"),
  MD_MEMBER(CPuppetParams, pp_csoSeats, mdByIndex(8)).Display("Seats"),
  MD_MEMBER(CPuppetParams, pp_opOperatingParams, "COperatingParams").Display("Operating parameters"),
  MD_MEMBER(CPuppetParams, pp_omObjectManipulation, "CObjectManipulation").Display("Object manipulation"),
  MD_MEMBER(CPuppetParams, pp_kaKickingAbilities, "CKickingAbilities").Display("Kicking"),
  MD_MEMBER(CPuppetParams, pp_pdpDeath, "CPuppetDeathParams").Display("Death"),
  MD_MEMBER(CPuppetParams, pp_mppMiscPuppetParams, "CMiscPuppetParams").Display("Misc puppet params"),
  MD_MEMBER(CPuppetParams, pp_cCameras, "CCameras").Display("Cameras"),
  MD_MEMBER(CPuppetParams, pp_paPuppetAttack, "CPuppetAttack").Display("Attacks"),
  MD_MEMBER(CPuppetParams, pp_atdThrowDescs, mdByIndex(9)).Display("Throws"),
  MD_MEMBER(CPuppetParams, pp_hcmGenericMounts, mdByIndex(10)).Display("Mounted characters").Flags(MDF_OWNS),
  MD_MEMBER(CPuppetParams, pp_faaFoeAssigning, "CFoeAssigning").Display("Foe assigning"),
  MD_MEMBER(CPuppetParams, pp_amtMountedTools, mdByIndex(11)).Display("Mounted tools"),
  MD_MEMBER(CPuppetParams, pp_aiShownAttachments, mdByIndex(7)).Display("Shown attachments"),
  MD_MEMBER(CPuppetParams, pp_pnmdOrvantaMessage, mdByIndex(5)).Display("Orvanta message"),
};
// The health, armor, damage and healing values are whole numbers, so the slowest healing above
// zero that php_slHealingPerSec can express is 1 each second. Both wound damages start at -1
// rather than 0, which keeps a real threshold of 0 distinct from none given.
// php_ghFallingHitDamage gets its default in the record's constructor, not from an initializer in
// the struct.
static constexpr SDeclMember _admPuppetHealthParams[] = {
  MD_MEMBER(CPuppetHealthParams, php_slMaxHealth, "SLONG").Display("Max health"),
  MD_MEMBER(CPuppetHealthParams, php_slMaxArmor, "SLONG").Display("Max armor"),
  MD_MEMBER(CPuppetHealthParams, php_slWoundedDamage, "SLONG").Display("Wound damage"),
  MD_MEMBER(CPuppetHealthParams, php_slFireStartWoundedDamageOverride, "SLONG")
    .Display("First bullet wound damage override"),
  MD_MEMBER(CPuppetHealthParams, php_slHealingStart, "SLONG").Display("Healing start"),
  MD_MEMBER(CPuppetHealthParams, php_slHealingEnd, "SLONG").Display("Healing end"),
  MD_MEMBER(CPuppetHealthParams, php_slHealingPerSec, "SLONG").Display("Heal each second"),
  MD_MEMBER(CPuppetHealthParams, php_fHealthBarSize, "FLOAT").Display("Health bar size [m]"),
  MD_MEMBER(CPuppetHealthParams, php_fHealthBarCullingDistance, "FLOAT").Display("Health bar culling distance"),
  MD_MEMBER(CPuppetHealthParams, php_fHealthBarOffsetY, "FLOAT").Display("Health bar Y offset from puppet"),
  MD_MEMBER(CPuppetHealthParams, php_ghFallingHitDamage, "CGraphHolder")
    .Display("Falling hit damage over velocity in deathmatch"),
};
// The model can be given in two ways, as the string pbp_strModel or as the pointer of type 2; the
// string is the one member here without a display label. The origins are where this puppet looks
// and shoots from, while the targets are where others look and shoot at it, so moving one does not
// move the other. The two origins also have sitting versions, with a default height of 0.8 against
// 1.5 standing.
static constexpr SDeclMember _admPuppetBodyParams[] = {
  MD_MEMBER(CPuppetBodyParams, pbp_strModel, "CString"),
  MD_MEMBER(CPuppetBodyParams, pbp_pmcModel, mdByIndex(2)).Display("Model"),
  MD_MEMBER(CPuppetBodyParams, pbp_fStretch, "FLOAT").Display("Stretch"),
  MD_MEMBER(CPuppetBodyParams, pbp_pbaAbilities, "PuppetBodyAbilities").Display("Abilities"),
  MD_MEMBER(CPuppetBodyParams, pbp_fDamageImpulseMultiplier, "FLOAT").Display("Damage impulse multiplier"),
  MD_MEMBER(CPuppetBodyParams, pbp_fDefaultAnimationLerpTime, "FLOAT").Display("Animation lerp time"),
  MD_MEMBER(CPuppetBodyParams, pbp_fRagdollTransitionAnimationLerpTime, "FLOAT")
    .Display("Ragdoll transition animation lerp time"),
  MD_MEMBER(CPuppetBodyParams, pbp_vViewOrigin, "Vector3f").Display("I am looking from"),
  MD_MEMBER(CPuppetBodyParams, pbp_qvShootOrigin, "QuatVect").Display("I am shooting from"),
  MD_MEMBER(CPuppetBodyParams, pbp_idAimOriginAttachment, "IDENT").Display("Aim source attachment"),
  MD_MEMBER(CPuppetBodyParams, pbp_vViewOriginSitting, "Vector3f").Display("View origin sitting"),
  MD_MEMBER(CPuppetBodyParams, pbp_qvShootOriginSitting, "QuatVect").Display("Shoot origin sitting"),
  MD_MEMBER(CPuppetBodyParams, pbp_vViewTarget, "Vector3f").Display("Others look at me"),
  MD_MEMBER(CPuppetBodyParams, pbp_vShootTarget, "Vector3f").Display("Others shoot at me"),
  MD_MEMBER(CPuppetBodyParams, pbp_bBonesMoveHulls, "BOOL").Display("Bones move parts"),
  MD_MEMBER(CPuppetBodyParams, pbp_bForcesPiercingProjectileToExplode, "BOOL")
    .Display("Forces piercing projectile to explode"),
  MD_MEMBER(CPuppetBodyParams, pbp_fPiercingProjectileResilianceMultiplier, "FLOAT")
    .Display("Piercing projectile resilience multiplier"),
  MD_MEMBER(CPuppetBodyParams, pbp_asdShields, mdByIndex(6)).Display("Shield descriptions"),
  MD_MEMBER(CPuppetBodyParams, pbp_bAutoAimable, "BOOL").Display("Auto aimable (only for evil puppets)"),
};
// pbp_atiThrownItem is listed here because it is a field of the death record, whatever its prefix
// says. It shares type 7, an array of IDENT, with pp_aiShownAttachments of the top record.
// pdp_psmDebris uses type 5, the pointer to a plain CResource, so its declared type does not tell
// which kind of resource belongs there; only the label does.
static constexpr SDeclMember _admPuppetDeathParams[] = {
  MD_MEMBER(CPuppetDeathParams, pdp_fAutoExplodingPeriod, "FLOAT").Display("Auto exploding period"),
  MD_MEMBER(CPuppetDeathParams, pdp_strDestructionPrefix, "CString").Display("Destruction prefix"),
  MD_MEMBER(CPuppetDeathParams, pdp_bDisableBulletDamageAccumulation, "BOOL")
    .Display("Disable bullet damage accumulation"),
  MD_MEMBER(CPuppetDeathParams, pdp_slBlowUpDamage, "SLONG").Display("Blow up damage"),
  MD_MEMBER(CPuppetDeathParams, pdp_fExplosionDamage, "FLOAT").Display("Explosion range damage"),
  MD_MEMBER(CPuppetDeathParams, pdp_fExplosionFallOff, "FLOAT").Display("Explosion fall off"),
  MD_MEMBER(CPuppetDeathParams, pdp_fExplosionHotSpot, "FLOAT").Display("Explosion hot spot"),
  MD_MEMBER(CPuppetDeathParams, pdp_fExplosionForceImpulse, "FLOAT").Display("Explosion force impulse"),
  MD_MEMBER(CPuppetDeathParams, pdp_fExplosionForceImpulseUpRatio, "FLOAT").Display("Explosion force impulse up ratio"),
  MD_MEMBER(CPuppetDeathParams, pdp_bCorpseBurnsOut, "BOOL").Display("Corpse burns out"),
  MD_MEMBER(CPuppetDeathParams, pdp_bFullCorpseCollision, "BOOL").Display("Full corpse collision"),
  MD_MEMBER(CPuppetDeathParams, pbp_atiThrownItem, mdByIndex(7)).Display("Thrown item"),
  MD_MEMBER(CPuppetDeathParams, pdp_psmDebris, mdByIndex(5)).Display("Flesh debris modifier"),
  MD_MEMBER(CPuppetDeathParams, pdp_bDisableRagdollShootMeatModifier, "BOOL")
    .Display("Disable ragdoll shoot meat modifier"),
  MD_MEMBER(CPuppetDeathParams, pdp_bStopMovingWhenDies, "BOOL").Display("Stop moving when dies"),
  MD_MEMBER(CPuppetDeathParams, pdp_idRagdollEffectorPart, "IDENT").Display("Ragdoll effector part"),
  MD_MEMBER(CPuppetDeathParams, pdp_spShakingParams, "CShakingParams").Display("Ragdoll fall shaking params"),
  MD_MEMBER(CPuppetDeathParams, pdp_pvfxVibration, mdByIndex(4)).Display("Vibration"),
  MD_MEMBER(CPuppetDeathParams, pdp_idMaterialEffect, "IDENT").Display("Material effect"),
};
// Several labels differ from their member names, so search by member: "Thrust adding angle H" is
// ma_fAllowedHorAngleForMovingForward, and "Flocking radius" is ma_fFlockingRange. In the labels,
// H goes with the horizontal and heading angles, P with the vertical and pitch angles. The two
// patrolling multipliers default to 1.0, which leaves a multiplied value unchanged.
static constexpr SDeclMember _admMovingAbilities[] = {
  MD_MEMBER(CMovingAbilities, ma_maMovingAbilities, "MoveAbilities").Display("Moving abilities"),
  MD_MEMBER(CMovingAbilities, ma_fAllowedHorAngleForMovingForward, "FLOAT").Display("Thrust adding angle H"),
  MD_MEMBER(CMovingAbilities, ma_fAllowedVertAngleForMovingForward, "FLOAT").Display("Thrust adding angle P"),
  MD_MEMBER(CMovingAbilities, ma_fHeadingAngleForMaxSteering, "FLOAT").Display("Max steering angle H"),
  MD_MEMBER(CMovingAbilities, ma_fPitchAngleForMaxSteering, "FLOAT").Display("Max steering angle P"),
  MD_MEMBER(CMovingAbilities, ma_bSlowDownWhenGPIsInSteerR, "BOOL").Display("Slow down when goal is in steering radius"),
  MD_MEMBER(CMovingAbilities, ma_fPatrolingDeccelMultiplier, "FLOAT").Display("Patroling deceleration multiplier"),
  MD_MEMBER(CMovingAbilities, ma_fPatrolingAccelMultiplier, "FLOAT").Display("Patroling acceleration multiplier"),
  MD_MEMBER(CMovingAbilities, ma_fFlockingRange, "FLOAT").Display("Flocking radius"),
  MD_MEMBER(CMovingAbilities, ma_fFlockingCacheTime, "FLOAT").Display("Flocking cache time"),
  MD_MEMBER(CMovingAbilities, ma_bUseSteeringRadius, "BOOL").Display("Use steering radius"),
  MD_MEMBER(CMovingAbilities, ma_fInitialSteerRadius, "FLOAT").Display("Initial steering radius"),
  MD_MEMBER(CMovingAbilities, ma_bAdjustSteeringRadius, "BOOL").Display("Adjust steering radius"),
  MD_MEMBER(CMovingAbilities, ma_bSameVelocityAllDifficulties, "BOOL").Display("Same velocity on all difficulties"),
};
// The puppet, moving and step sound ranges start at -1, which selects the game's own ranges, but
// the alive sound starts with real ones, 5 and 15. A negative pfx_fMaterialEffectStretch lasts
// only until mdPostRead, which replaces it with the body's stretch. That step comes after the
// repair of bad values, so a repaired body stretch is the one copied. Both platform masks default
// to 0xFFFFFFFF, with all 32 bits set.
static constexpr SDeclMember _admPuppetEffectParams[] = {
  MD_MEMBER(CPuppetEffectParams, pfx_fStepEffectStretch, "FLOAT").Display("Step effect stretch"),
  MD_MEMBER(CPuppetEffectParams, pfx_fStepEffectPower, "FLOAT").Display("Step effect power"),
  MD_MEMBER(CPuppetEffectParams, pfx_ulStepEffectPlatforms, "ULONG").Display("Step effect platforms"),
  MD_MEMBER(CPuppetEffectParams, pfx_fPuppetSoundsFallOff, "FLOAT").Display("Puppet sounds fall off"),
  MD_MEMBER(CPuppetEffectParams, pfx_fPuppetSoundsHotSpot, "FLOAT").Display("Puppet sounds hot spot"),
  MD_MEMBER(CPuppetEffectParams, pfx_fMovingSoundsFallOff, "FLOAT").Display("Moving sounds fall off"),
  MD_MEMBER(CPuppetEffectParams, pfx_fMovingSoundsHotSpot, "FLOAT").Display("Moving sounds hot spot"),
  MD_MEMBER(CPuppetEffectParams, pfx_fStepSoundsFallOff, "FLOAT").Display("Step sounds fall off"),
  MD_MEMBER(CPuppetEffectParams, pfx_fStepSoundsHotSpot, "FLOAT").Display("Step sounds hot spot"),
  MD_MEMBER(CPuppetEffectParams, pp_ffAliveSoundHotSpot, "FLOAT").Display("Alive sound hot spot"),
  MD_MEMBER(CPuppetEffectParams, pp_ffAliveSoundFallOff, "FLOAT").Display("Alive sound fall off"),
  MD_MEMBER(CPuppetEffectParams, pfx_ulStepSoundPlatforms, "ULONG").Display("Step sound platforms"),
  MD_MEMBER(CPuppetEffectParams, pfx_fAliveEffectStretch, "FLOAT").Display("Alive effect stretch"),
  MD_MEMBER(CPuppetEffectParams, pfx_fAliveEffectPower, "FLOAT").Display("Alive effect power"),
  MD_MEMBER(CPuppetEffectParams, pfx_fMaterialEffectStretch, "FLOAT").Display("Material effects stretch"),
  MD_MEMBER(CPuppetEffectParams, pfx_amesCustomMaterialStretches, mdByIndex(0))
    .Display("Custom material effects stretch override"),
  MD_MEMBER(CPuppetEffectParams, pfx_pflpFastLight, mdByIndex(3)).Display("Fast light"),
  MD_MEMBER(CPuppetEffectParams, pfx_vFastLightOffsetRel, "Vector3f").Display("Fast light offset"),
};
// One entry of the custom list that GetMaterialEffectStretch scans from the front, so the first
// match wins. With an effect type listed at 2.0 and again at 3.0 the result is 2.0, and a type not
// listed gets the general stretch. mdPostRead resets an infinite or NaN stretch to 1.0 in a loop
// of its own. A negative one is finite, so it stays and is returned as it is; the fallback to the
// body applies only to the general value.
static constexpr SDeclMember _admMaterialEffectStretch[] = {
  MD_MEMBER(CMaterialEffectStretch, mes_idMaterialEffectType, "IDENT").Display("Effect type"),
  MD_MEMBER(CMaterialEffectStretch, mes_fStretch, "FLOAT").Display("Stretch"),
};
// Four ranges are stored as separate Min and Max members, so a change to one end must take the
// other into account. The pitches are in degrees, which the member names say and the labels do
// not. The predict and undershoot ranges run from 0 to 0 by default, so they have no width until a
// file sets them.
static constexpr SDeclMember _admPuppetProjectileParams[] = {
  MD_MEMBER(CPuppetProjectileParams, ppp_fProjectileDamageMultiplier, "FLOAT").Display("Projectile damage multiplier"),
  MD_MEMBER(CPuppetProjectileParams, ppp_fMinThrowPitchDeg, "FLOAT").Display("Min throw pitch"),
  MD_MEMBER(CPuppetProjectileParams, ppp_fMaxThrowPitchDeg, "FLOAT").Display("Max throw pitch"),
  MD_MEMBER(CPuppetProjectileParams, ppp_fMinThrowPitchDistance, "FLOAT").Display("Min throw pitch distance"),
  MD_MEMBER(CPuppetProjectileParams, ppp_fMaxThrowPitchDistance, "FLOAT").Display("Max throw pitch distance"),
  MD_MEMBER(CPuppetProjectileParams, ppp_fMinPredictRatio, "FLOAT").Display("Min predict ratio"),
  MD_MEMBER(CPuppetProjectileParams, ppp_fMaxPredictRatio, "FLOAT").Display("Max predict ratio"),
  MD_MEMBER(CPuppetProjectileParams, ppp_fMinUndershootRatio, "FLOAT").Display("Min undershoot ratio"),
  MD_MEMBER(CPuppetProjectileParams, ppp_fMaxUndershootRatio, "FLOAT").Display("Max undershoot ratio"),
};
// MD_MEMBER must be given the member exactly as the struct spells it, here
// op_bPreferesTurningControl. The label is free text and may be spelled differently.
static constexpr SDeclMember _admOperatingParams[] = {
  MD_MEMBER(COperatingParams, op_bPreferesTurningControl, "BOOL").Display("Prefers turning control"),
  MD_MEMBER(COperatingParams, op_fCameraOriginOffsetY, "FLOAT").Display("Camera origin offset Y"),
  MD_MEMBER(COperatingParams, op_idOperatorSeat, "IDENT").Display("Operator seat"),
  MD_MEMBER(COperatingParams, op_bRequiresIgnition, "BOOL").Display("Requires ignition"),
};
// This one table serves both sets inside CObjectManipulation, so a member added here appears under
// "Normal" and under "On proteins" alike.
static constexpr SDeclMember _admObjectManipulationParams[] = {
  MD_MEMBER(CObjectManipulationParams, omp_fMaxCarryingMass, "FLOAT").Display("Max carrying mass"),
  MD_MEMBER(CObjectManipulationParams, omp_fMinThrowVelocity, "FLOAT").Display("Min throw velocity"),
  MD_MEMBER(CObjectManipulationParams, omp_fMaxThrowVelocity, "FLOAT").Display("Max throw velocity"),
  MD_MEMBER(CObjectManipulationParams, omp_fMaxThrowVelocityMass, "FLOAT").Display("Max throw velocity mass"),
  MD_MEMBER(CObjectManipulationParams, omp_fMinGrabVelocity, "FLOAT").Display("Min grab velocity"),
  MD_MEMBER(CObjectManipulationParams, omp_fMaxGrabVelocity, "FLOAT").Display("Max grab velocity"),
};
// Both members have the same type and therefore the same defaults, such as a carrying mass of 100
// and throws from 5 to 20. The power-up changes nothing in these limits until a file gives the
// second set other values.
static constexpr SDeclMember _admObjectManipulation[] = {
  MD_MEMBER(CObjectManipulation, om_ompNormal, "CObjectManipulationParams").Display("Normal"),
  MD_MEMBER(CObjectManipulation, om_ompOnProteins, "CObjectManipulationParams").Display("On proteins"),
};
// A negative ka_fMaxKickedMass means any mass, so 0 must not be used to say "no limit". Kick
// damage is a whole number from 5 to 30 by default, while the velocity ratios are fractions from
// 0.25 to 1. Puppets and other objects have separate minimum periods, so tuning one leaves the
// other as it was. ka_fmdForcedModelDestruction is declared by the name of its enumeration and
// starts at FMD_NONE.
static constexpr SDeclMember _admKickingAbilities[] = {
  MD_MEMBER(CKickingAbilities, ka_bIsKicker, "BOOL").Display("Is kicker"),
  MD_MEMBER(CKickingAbilities, ka_bAllowTrampling, "BOOL").Display("Allow trampling"),
  MD_MEMBER(CKickingAbilities, ka_fKickedDamageMultiplier, "FLOAT").Display("Kicked damage multiplier"),
  MD_MEMBER(CKickingAbilities, ka_bKickAllPuppets, "BOOL").Display("Kick all puppets"),
  MD_MEMBER(CKickingAbilities, ka_fMaxKickedMass, "FLOAT").Display("Max kicked mass"),
  MD_MEMBER(CKickingAbilities, ka_bExplodeUponKick, "BOOL").Display("Explode upon kick"),
  MD_MEMBER(CKickingAbilities, ka_bExplodeWhenCantKick, "BOOL").Display("Explode when can't kick"),
  MD_MEMBER(CKickingAbilities, ka_fMinKickVelocityRatio, "FLOAT").Display("Min kick velocity ratio"),
  MD_MEMBER(CKickingAbilities, ka_fMaxKickVelocityRatio, "FLOAT").Display("Max kick velocity ratio"),
  MD_MEMBER(CKickingAbilities, ka_fMinKickPeriodPuppets, "FLOAT").Display("Min kick period for puppets"),
  MD_MEMBER(CKickingAbilities, ka_fMinKickPeriodNonPuppets, "FLOAT").Display("Min kick period for non puppets"),
  MD_MEMBER(CKickingAbilities, ka_slMinKickDamage, "SLONG").Display("Min kick damage"),
  MD_MEMBER(CKickingAbilities, ka_slMaxKickDamage, "SLONG").Display("Max kick damage"),
  MD_MEMBER(CKickingAbilities, ka_fEnvDamageMultiplier, "FLOAT").Display("Environment damage multiplier"),
  MD_MEMBER(CKickingAbilities, ka_fKickImpulse, "FLOAT").Display("Kick impulse"),
  MD_MEMBER(CKickingAbilities, ka_fLaunchAngleH, "FLOAT").Display("Launch angle H"),
  MD_MEMBER(CKickingAbilities, ka_fLaunchAngleV, "FLOAT").Display("Launch angle V"),
  MD_MEMBER(CKickingAbilities, ka_fmdForcedModelDestruction, "ForcedModelDestruction").Display("Forced model destruction"),
};
// The three icons share type 1, Ptr<CTexture>, so a single entry in _adrPuppetParams covers them
// all. A puppet whose file sets none of these members is worth 100 points, counts as a kill and
// takes unscaled sniper damage, since a multiplier of 1.0 changes nothing.
static constexpr SDeclMember _admMiscPuppetParams[] = {
  MD_MEMBER(CMiscPuppetParams, mpp_slScore, "SLONG").Display("Score"),
  MD_MEMBER(CMiscPuppetParams, mpp_ptxRideIcon, mdByIndex(1)).Display("Ride icon"),
  MD_MEMBER(CMiscPuppetParams, mpp_ptxRideAmmoIcon, mdByIndex(1)).Display("Ride ammo icon"),
  MD_MEMBER(CMiscPuppetParams, mpp_ptxBossIcon, mdByIndex(1)).Display("Boss icon"),
  MD_MEMBER(CMiscPuppetParams, mpp_strBossName, "CString").Display("Boss name"),
  MD_MEMBER(CMiscPuppetParams, mpp_fSniperDamageMultiplier, "FLOAT").Display("Sniper damage multiplier"),
  MD_MEMBER(CMiscPuppetParams, mpp_bCountsAsKill, "BOOL").Display("Counts as kill"),
};
// The camera names get their defaults in the constructor of CCameras, which interns each name once
// and copies it into every new record. A file that leaves them out therefore still ends up with
// names such as 3rdPersonCamera. The aim distance has an ordinary initializer and starts at -1.
static constexpr SDeclMember _admCameras[] = {
  MD_MEMBER(CCameras, pp_id3rdPersonRideCamera, "IDENT").Display("3rd person ride camera"),
  MD_MEMBER(CCameras, pp_id3rdPersonCamera, "IDENT").Display("3rd person camera"),
  MD_MEMBER(CCameras, pp_id3rdPersonDeathCamera, "IDENT").Display("3rd person death camera"),
  MD_MEMBER(CCameras, pp_fMinMissAimDistance, "FLOAT").Display("Min aim distance when nothing hit"),
};
// Entries 0 to 11 are the container and pointer types that members reach through mdByIndex, and
// their numbers match their positions. Keep it so: a new type goes after 11 with the number 12,
// because renumbering would make existing members point at the wrong type. The structs follow,
// each tied to its member table, which must be defined above this array to be named here.
// CPuppetParams comes last and also gives its base class and the former name SPuppetParams.
static constexpr SDeclRecord _adrPuppetParams[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CMaterialEffectStretch>", "CMaterialEffectStretch"),
  mdSmartPointerType(1, "Ptr<CTexture>", "CTexture"),
  mdSmartPointerType(2, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdSmartPointerType(3, "Ptr<CFastLightParams>", "CFastLightParams"),
  mdSmartPointerType(4, "Ptr<CVibrationFX>", "CVibrationFX"),
  mdSmartPointerType(5, "Ptr<CResource>", "CResource"),
  mdStaticStackArrayType(6, "CStaticStackArray<CShieldDescription>", "CShieldDescription"),
  mdStaticStackArrayType(7, "CStaticStackArray<IDENT>", "IDENT"),
  mdStaticStackArrayType(8, "CStaticStackArray<CPuppetSeatData>", "CPuppetSeatData"),
  mdStaticStackArrayType(9, "CStaticStackArray<CThrowDescription>", "CThrowDescription"),
  mdPointerType(10, "CCharacterMounts*", "CCharacterMounts"),
  mdStaticStackArrayType(11, "CStaticStackArray<CMountedTool>", "CMountedTool"),
  mdStruct<CPuppetHealthParams>("CPuppetHealthParams").Members(_admPuppetHealthParams),
  mdStruct<CPuppetBodyParams>("CPuppetBodyParams").Members(_admPuppetBodyParams),
  mdStruct<CPuppetDeathParams>("CPuppetDeathParams").Members(_admPuppetDeathParams),
  mdStruct<CMovingAbilities>("CMovingAbilities").Members(_admMovingAbilities),
  mdStruct<CMaterialEffectStretch>("CMaterialEffectStretch").Members(_admMaterialEffectStretch),
  mdStruct<CPuppetEffectParams>("CPuppetEffectParams").Members(_admPuppetEffectParams),
  mdStruct<CPuppetProjectileParams>("CPuppetProjectileParams").Members(_admPuppetProjectileParams),
  mdStruct<COperatingParams>("COperatingParams").Members(_admOperatingParams),
  mdStruct<CObjectManipulationParams>("CObjectManipulationParams").Members(_admObjectManipulationParams),
  mdStruct<CObjectManipulation>("CObjectManipulation").Members(_admObjectManipulation),
  mdStruct<CKickingAbilities>("CKickingAbilities").Members(_admKickingAbilities),
  mdStruct<CMiscPuppetParams>("CMiscPuppetParams").Members(_admMiscPuppetParams),
  mdStruct<CCameras>("CCameras").Members(_admCameras),
  mdStruct<CPuppetParams>("CPuppetParams").Base("CEntityParams").FormerName("SPuppetParams").Members(_admPuppetParams),
};
// Passes the whole table on as one block, so it has to come after _adrPuppetParams. A new record
// needs both steps above it, a member table and an mdStruct entry; a member table without an entry
// is not part of the block.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/PuppetParams", _adrPuppetParams);
