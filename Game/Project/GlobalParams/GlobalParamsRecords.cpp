/*
 * Describes the parameter records to the reflection system and holds the few functions those
 * records need at run time. Each member table pairs the fields of one class with a type, a label
 * and, for some, an alias or hints. The record list then ties each table to its class, and the
 * block at the end declares the list. Pointer and array types are reached by index into that list,
 * so the order of its first entries matters. The power-up functions supply the deathmatch
 * durations and replace durations that are not finite.
 */
#include "Game/Project/GlobalParams/GlobalParamsRecords.h"
#include "Game/Project/GlobalParams/PlayerWoundParams.h"
#include "Game/Project/GlobalParams/PsykickAttackParams.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

// The player record derives from CResource and so reports its own type; the other records here are
// plain classes, described by their tables alone.
CDataType *CGlobalPlayerParams::mdGetDataType(void) const { return mdTypeOf<CGlobalPlayerParams>(); }

// Starts from the ordinary 60 seconds and overwrites all seven durations, for example speed with
// 20, a third of the usual time. A duration added to the class keeps its ordinary default in
// deathmatch until it is set here too.
CPowerUpDurations CPowerUpDurations::ForDeathmatch(void) {
  CPowerUpDurations pud;
  pud.pud_fBrovikStrength = 40.0f;
  pud.pud_fBrovikSpeed = 20.0f;
  pud.pud_fBrovikJump = 40.0f;
  pud.pud_fBrovikDamage = 30.0f;
  pud.pud_fBrovikScore = 40.0f;
  pud.pud_fInvulnerability = 30.0f;
  pud.pud_fInvisibility = 30.0f;
  return pud;
}

// Works in place and looks at each duration on its own, so one bad value does not reset the
// others. NaN and both infinities are replaced; zero and negative numbers are finite and stay.
// With the deathmatch set as defaults, a strength of NaN becomes 40 while a speed of 35 stays 35.
void CPowerUpDurations::KeepFinite(const CPowerUpDurations &pudDefaults) {
  // The two pointer lists must name the same fields in the same order, as the loop pairs them by
  // position: with two entries swapped in one list, a bad jump could receive the speed's default.
  // The loop's count comes from this list alone, so the other must be as long.
  FLOAT *const apf[] = {&pud_fBrovikStrength, &pud_fBrovikSpeed, &pud_fBrovikJump, &pud_fBrovikDamage,
                        &pud_fBrovikScore, &pud_fInvulnerability, &pud_fInvisibility};
  const FLOAT *const apfDefault[] = {&pudDefaults.pud_fBrovikStrength, &pudDefaults.pud_fBrovikSpeed,
                                     &pudDefaults.pud_fBrovikJump, &pudDefaults.pud_fBrovikDamage,
                                     &pudDefaults.pud_fBrovikScore, &pudDefaults.pud_fInvulnerability,
                                     &pudDefaults.pud_fInvisibility};
  for (size_t i = 0; i < sizeof(apf) / sizeof(apf[0]); i++) {
    if (!std::isfinite(*apf[i])) *apf[i] = *apfDefault[i];
  }
}

// Each new record gets a preset object of its own, held by the smart pointer, so editing one
// record's look leaves another's alone. The remaining fields keep the defaults of the class.
CPsykickAttackParams::CPsykickAttackParams() {
  pap_ppppPostProcessingEffect = new (mdTypeOf<CPostProcessingPreset>()) CPostProcessingPreset;
}

// Bounds given as text and attached as hints to two wound members below; the default least
// strength of 0.2 lies inside them.
static constexpr SDeclHint _adhUnitRange[] = {{"min", "0.0f"}, {"max", "1.0f"}};

static constexpr SDeclMember _admGlobalPlayerParams[] = {
  MD_MEMBER(CGlobalPlayerParams, gpp_fFOV, "FLOAT").Display("Field of view (FOV)"),
  MD_MEMBER(CGlobalPlayerParams, gpp_bAutoJumpSP, "BOOL").Display("Allow auto jump"),
  MD_MEMBER(CGlobalPlayerParams, gpp_bAutoJumpDM, "BOOL").Display("Allow auto jump in deathmatch"),
};
static constexpr SDeclMember _admPuppetSoundRanges[] = {
  MD_MEMBER(CPuppetSoundRanges, psr_fPuppetSoundsFallOff, "FLOAT").Display("Puppet sounds fall off"),
  MD_MEMBER(CPuppetSoundRanges, psr_fPuppetSoundsHotSpot, "FLOAT").Display("Puppet sounds hot spot"),
  MD_MEMBER(CPuppetSoundRanges, psr_fMovingSoundsFallOff, "FLOAT").Display("Moving sounds fall off"),
  MD_MEMBER(CPuppetSoundRanges, psr_fMovingSoundsHotSpot, "FLOAT").Display("Moving sounds hot spot"),
  MD_MEMBER(CPuppetSoundRanges, psr_fStepSoundsFallOff, "FLOAT").Display("Step sounds fall off"),
  MD_MEMBER(CPuppetSoundRanges, psr_fStepSoundsHotSpot, "FLOAT").Display("Step sounds hot spot"),
};
static constexpr SDeclMember _admMaterialSoundRanges[] = {
  MD_MEMBER(CMaterialSoundRanges, msr_fBulletFallOff, "FLOAT").Display("Bullet fall off"),
  MD_MEMBER(CMaterialSoundRanges, msr_fBulletHotSpot, "FLOAT").Display("Bullet hot spot"),
  MD_MEMBER(CMaterialSoundRanges, msr_fDustFallOff, "FLOAT").Display("Dust fall off"),
  MD_MEMBER(CMaterialSoundRanges, msr_fDustHotSpot, "FLOAT").Display("Dust hot spot"),
  MD_MEMBER(CMaterialSoundRanges, msr_fThrustFallOff, "FLOAT").Display("Thrust fall off"),
  MD_MEMBER(CMaterialSoundRanges, msr_fThrustHotSpot, "FLOAT").Display("Thrust hot spot"),
  MD_MEMBER(CMaterialSoundRanges, msr_fSawHotSpot, "FLOAT").Display("Saw hot spot"),
  MD_MEMBER(CMaterialSoundRanges, msr_fSawFallOff, "FLOAT").Display("Saw fall off"),
};
// The fields share the msr_ prefix with the material sound ranges, so only the class named in each
// row tells the two sets apart.
static constexpr SDeclMember _admDamageMultipliers[] = {
  MD_MEMBER(CDamageMultipliers, msr_fCuttingDamageMultiplier, "FLOAT").Display("Cutting damage multiplier"),
  MD_MEMBER(CDamageMultipliers, msr_fExplosionDamageMultiplier, "FLOAT").Display("Explosion damage multiplier"),
  MD_MEMBER(CDamageMultipliers, msr_fKickingDamageMultiplier, "FLOAT").Display("Kicking damage multiplier"),
  MD_MEMBER(CDamageMultipliers, msr_fNonPlayerVSModelDamageMultiplier, "FLOAT")
    .Display("Non player VS model damage multiplier"),
  MD_MEMBER(CDamageMultipliers, msr_fPuppetVSPuppetDamageMultiplier, "FLOAT")
    .Display("Puppet VS puppet damage multiplier"),
};
// This one table serves both the ordinary and the deathmatch durations, which are two objects of
// the same class. A new duration needs a row here as well as an entry in both lists of KeepFinite.
static constexpr SDeclMember _admPowerUpDurations[] = {
  MD_MEMBER(CPowerUpDurations, pud_fBrovikStrength, "FLOAT").Display("Brovik strength"),
  MD_MEMBER(CPowerUpDurations, pud_fBrovikSpeed, "FLOAT").Display("Brovik speed"),
  MD_MEMBER(CPowerUpDurations, pud_fBrovikJump, "FLOAT").Display("Brovik jump"),
  MD_MEMBER(CPowerUpDurations, pud_fBrovikDamage, "FLOAT").Display("Brovik damage"),
  MD_MEMBER(CPowerUpDurations, pud_fBrovikScore, "FLOAT").Display("Brovik score"),
  MD_MEMBER(CPowerUpDurations, pud_fInvulnerability, "FLOAT").Display("Invulnerability"),
  MD_MEMBER(CPowerUpDurations, pud_fInvisibility, "FLOAT").Display("Invisibility"),
};
static constexpr SDeclMember _admPowerUpParams[] = {
  MD_MEMBER(CPowerUpParams, pup_fBrovikDamageFOV, "FLOAT").Display("Brovik damage FOV").Alias("1"),
  MD_MEMBER(CPowerUpParams, pup_ppppBrovikDamagePostProcessing, mdByIndex(0))
    .Display("Brovik damage post processing").Alias("2"),
  MD_MEMBER(CPowerUpParams, pup_fBrovikDamageEffectsTransitionDuration, "FLOAT")
    .Display("Brovik damage effects transition duration").Alias("3"),
};
// The labels marked [sec] give the unit: the prediction tolerance is 0.2 seconds by default, and
// the two animation offset limits are 0.05 and 0.5 seconds.
static constexpr SDeclMember _admJorrNetworkParams[] = {
  MD_MEMBER(CJorrNetworkParams, snp_fIgnoredPositionError, "FLOAT").Display("Ignored position error"),
  MD_MEMBER(CJorrNetworkParams, snp_fTeleportedPositionError, "FLOAT").Display("Teleported position error"),
  MD_MEMBER(CJorrNetworkParams, snp_fPostionErrorMeltingFactor, "FLOAT").Display("Position error melting factor"),
  MD_MEMBER(CJorrNetworkParams, snp_fPredictionToleranceForTeleporting, "FLOAT")
    .Display("Prediction tolerance for teleporting [sec]"),
  MD_MEMBER(CJorrNetworkParams, snp_fYToleranceMultiplier, "FLOAT").Display("Y tolerance multiplier"),
  MD_MEMBER(CJorrNetworkParams, snp_fIgnoredAnimOffsetError, "FLOAT").Display("Ignored animation offset error [sec]"),
  MD_MEMBER(CJorrNetworkParams, snp_fTeleportedAnimOffsetError, "FLOAT").Display("Teleported animation offset error [sec]"),
  MD_MEMBER(CJorrNetworkParams, snp_fAnimOffsetErrorMeltingFactor, "FLOAT")
    .Display("Animation offset error melting factor"),
};
static constexpr SDeclMember _admCorpseSinkConfig[] = {
  MD_MEMBER(CCorpseSinkConfig, csc_fCorpseSteadyPeriod, "FLOAT").Display("Corpse steady period"),
  MD_MEMBER(CCorpseSinkConfig, csc_fCorpseBurnOutPeriod, "FLOAT").Display("Corpse burn out period"),
};
// Index 2 is the array of shader preset pointers in the record list, whose element type is in turn
// index 1.
static constexpr SDeclMember _admBloodAndGoreSkin[] = {
  MD_MEMBER(CBloodAndGoreSkin, bags_idName, "IDENT").Display("Name").Alias("1"),
  MD_MEMBER(CBloodAndGoreSkin, bags_abgsBloodAndGoreSkins, mdByIndex(2)).Display("Blood and gore skins").Alias("2"),
  MD_MEMBER(CBloodAndGoreSkin, bags_bAllowFleshDebrisTrails, "BOOL").Display("Allow flesh debris trails")
    .Alias("3"),
};
static constexpr SDeclMember _admPlayerWoundParams[] = {
  MD_MEMBER(CPlayerWoundParams, pwp_ppppWoundEffect, mdByIndex(0)).Display("Wound effect").Alias("1"),
  MD_MEMBER(CPlayerWoundParams, pwp_ghWoundEffectFadeOutSpeedOverDamage, "CGraphHolder")
    .Display("Wound effect fade out speed over damage").Alias("5").Hints(_adhUnitRange),
  MD_MEMBER(CPlayerWoundParams, pwp_fMinimumWoundEffectStrength, "FLOAT").Display("Minimum wound effect strength")
    .Alias("6").Hints(_adhUnitRange),
  MD_MEMBER(CPlayerWoundParams, pwp_slDamageCausingMaxWoundEffectStrength, "SLONG")
    .Display("Damage causing max wound effect").Alias("3"),
  MD_MEMBER(CPlayerWoundParams, pwp_pvfxWoundVibration, mdByIndex(3)).Display("Wound vibration").Alias("7"),
};
// The aliases are distinct but do not follow the order of the rows: they start 6, 7, 10, 8. Moving
// a row must carry its alias along, and a new member needs a number not yet taken here.
static constexpr SDeclMember _admPsykickAttackParams[] = {
  MD_MEMBER(CPsykickAttackParams, pap_ghAttackPrepareDurationOverDistance, "CGraphHolder")
    .Display("Attack prepare duration over distance").Alias("6"),
  MD_MEMBER(CPsykickAttackParams, pap_ghPlayerDisablingDurationOverDistance, "CGraphHolder")
    .Display("Player disabling duration over distance").Alias("7"),
  MD_MEMBER(CPsykickAttackParams, pap_ghDisablingStayPeriodOverDistance, "CGraphHolder")
    .Display("Disabling stay period over distance").Alias("10"),
  MD_MEMBER(CPsykickAttackParams, pap_ghDamagingAttackDurationOverDistance, "CGraphHolder")
    .Display("Damaging attack duration over distance").Alias("8"),
  MD_MEMBER(CPsykickAttackParams, pap_fDamagePerSecond, "FLOAT").Display("Damage per second").Alias("5"),
  MD_MEMBER(CPsykickAttackParams, pap_slAttackDisruptDamage, "SLONG").Display("Attack disrupt damage").Alias("15"),
  MD_MEMBER(CPsykickAttackParams, pap_slClearDisabledRatioDamage, "SLONG").Display("Clear disabled ratio damage")
    .Alias("9"),
  MD_MEMBER(CPsykickAttackParams, pap_fWobbleStrengthRiseDuration, "FLOAT").Display("Wobble strength rise duration")
    .Alias("11"),
  MD_MEMBER(CPsykickAttackParams, pap_fWobbleStrengthFallDuration, "FLOAT").Display("Wobble strength fall duration")
    .Alias("12"),
  MD_MEMBER(CPsykickAttackParams, pap_fMaxWobbleAmplitude, "FLOAT").Display("Player wobble amplitude max. (degrees)")
    .Alias("13"),
  MD_MEMBER(CPsykickAttackParams, pap_ppppPostProcessingEffect, mdByIndex(0)).Display("Post processing effect")
    .Alias("14"),
};
// The first four entries carry the numbers 0 to 3, equal to their positions, and the member tables
// refer to them through mdByIndex. For example, pwp_pvfxWoundVibration asks for index 3 and gets
// Ptr<CVibrationFX>. An entry put in front of them would break that match, so new structs belong
// after them.
static constexpr SDeclRecord _adrGlobalParamsRecords[] = {
  mdSmartPointerType(0, "Ptr<CPostProcessingPreset>", "CPostProcessingPreset"),
  mdSmartPointerType(1, "Ptr<CShaderPreset>", "CShaderPreset"),
  mdStaticStackArrayType(2, "CStaticStackArray<Ptr<CShaderPreset>>", mdByIndex(1)),
  mdSmartPointerType(3, "Ptr<CVibrationFX>", "CVibrationFX"),
  mdStruct<CGlobalPlayerParams>("CGlobalPlayerParams").Base("CResource").Members(_admGlobalPlayerParams),
  mdStruct<CPuppetSoundRanges>("CPuppetSoundRanges").Members(_admPuppetSoundRanges),
  mdStruct<CMaterialSoundRanges>("CMaterialSoundRanges").Display("Material sound ranges")
    .Members(_admMaterialSoundRanges),
  mdStruct<CDamageMultipliers>("CDamageMultipliers").Members(_admDamageMultipliers),
  mdStruct<CPowerUpDurations>("CPowerUpDurations").Members(_admPowerUpDurations),
  mdStruct<CPowerUpParams>("CPowerUpParams").Members(_admPowerUpParams),
  mdStruct<CJorrNetworkParams>("CJorrNetworkParams").Members(_admJorrNetworkParams),
  mdStruct<CCorpseSinkConfig>("CCorpseSinkConfig").Members(_admCorpseSinkConfig),
  mdStruct<CBloodAndGoreSkin>("CBloodAndGoreSkin").Members(_admBloodAndGoreSkin),
  mdStruct<CPlayerWoundParams>("CPlayerWoundParams").Members(_admPlayerWoundParams),
  mdStruct<CPsykickAttackParams>("CPsykickAttackParams").Members(_admPsykickAttackParams),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Project/GlobalParamsRecords", _adrGlobalParamsRecords);
