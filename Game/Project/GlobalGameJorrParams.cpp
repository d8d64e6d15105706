/*
 * Keeps track of the game's current global parameters, gives a new parameter object its defaults,
 * releases what it holds and describes its members to the type system. A file-level pointer names
 * the one current object; setting it also passes the object, its decal groups and a way to find
 * its bullet parameters on to other systems. The constructor fills in defaults, values read from
 * data may replace them, and the post-read step then repairs durations that are not finite. The
 * pointer does not own its object, so an object has to outlive its time as the current one.
 */
#include "Game/Project/GlobalGameJorrParams.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/Flares/FlareRenderable.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Game/Environment/ParticleEffects/ParticleEffectSound.h"
#include "Game/Puppet/Tools/CharacterTool.h"
#include <cmath>

// Null until a first object is set and again after null is set, so the readers below each allow
// for null or pass it on.
static CGlobalGameJorrParams *_pggpCurrent = nullptr;

// Given to the renderer as a function rather than as a pointer, so each call looks at the object
// that is current at that moment. The result points into that object and is good only while the
// object lives.
static CBulletParameters *CurrentBulletParameters(void) {
  return _pggpCurrent != nullptr ? &_pggpCurrent->ggp_bpBulletParams : nullptr;
}

// Makes the object current for the project and for the systems that take part of it. Null is a
// valid argument: the decal groups and the bullet parameter source are then set to null as well.
// Call it with another object or with null before the current one is destroyed, because plain
// pointers to it are kept here.
void prjSetGlobalGameJorrParams(CGlobalGameJorrParams *pggp) {
  // Stored first, so that CurrentBulletParameters already answers from the new object when it is
  // registered below.
  _pggpCurrent = pggp;
  ggpSetGlobalGameParams(pggp);
  // Passes on the groups held at this moment as a plain pointer; no reference is added here, so
  // the parameter object has to go on holding them.
  decSetGlobalDecalGroups(pggp != nullptr ? pggp->ggp_pdgpDecalGroups.Get() : nullptr);
  renSetBulletParametersSource(pggp != nullptr ? CurrentBulletParameters : nullptr);
}

// Returns null when no object is set, so a caller has to test the result before using it.
CGlobalGameJorrParams *prjGetGlobalGameJorrParams(void) { return _pggpCurrent; }

// Unlike the getter above, this can be called with no parameters set: it then answers with the
// constant, so callers need no test of their own.
FLOAT prjGetDefaultGravity(void) {
  return _pggpCurrent != nullptr ? _pggpCurrent->ggp_fDefaultGravity : GGP_DEFAULT_GRAVITY;
}

// A holder standing for a curve through the points.
static void SetCurve(CGraphHolder &gh, const Vector2f *avPoints, INDEX ctPoints) {
  // The graph is allocated through its own data type and left with the holder. Nothing else here
  // keeps a pointer to it, so the destructor's DeleteGraph on the same holder is what ends its
  // life.
  gh.SetGraph(new (mdTypeOf<CLinearGraph>()) CLinearGraph(avPoints, ctPoints));
}

// A burn-out material's place in the mixer: it clears what lies below.
static void SetBurnOutComponent(CMaterialComponent &mc) {
  mc.mc_bResetMixer = TRUE;
  mc.mc_iPriority = 100;
  // Takes the low 32 bits of the performance counter, so the number follows the moment of
  // construction and not the content: a reading of 0x100000005 gives 5. Nothing should count on
  // the same number in two runs.
  mc.mc_iUniqueID = (INDEX)(ULONG)(timReadPerformanceCounter() & 0xFFFFFFFFULL);
}

// Sets the defaults that need more than a plain value: curves, an owned object, mixer settings and
// the crosshair list. This happens before any data is read into the object, so each of them can
// still be replaced.
CGlobalGameJorrParams::CGlobalGameJorrParams() {
  // Each point is a distance and the period that goes with it. The period grows slowly at first
  // and faster beyond 20: straight lines through the points give 0.175 at distance 10 and 1.125 at
  // distance 60.
  static const Vector2f avMovePeriod[] = {Vector2f(0.0f, 0.1f), Vector2f(20.0f, 0.25f), Vector2f(100.0f, 2.0f)};
  SetCurve(ggp_ghMovePeriodOverDistance, avMovePeriod, 3);
  // Here the size falls with distance, from 64 at 5 to 32 at 100; a straight line gives 48
  // halfway, at 52.5.
  static const Vector2f avCrosshairSize[] = {Vector2f(5.0f, 64.0f), Vector2f(100.0f, 32.0f)};
  SetCurve(ggp_ghCrosshairSize, avCrosshairSize, 2);
  // This holder and the next get a plain value and no graph, so they start out the same at any
  // distance or scale. The destructor still calls DeleteGraph on both, since a graph may have been
  // set later.
  ggp_ghAutoAimingAngle.gh_fValue = 7.5f;
  ggp_ghMenuScaling.gh_fValue = 1.0f;
  // Starts the glare without key frames, whatever the gradient's own constructor puts there.
  ggp_grBrovikBombGlare.grad_ackfColorKeyFrames.Clear();

  // A reference into the embedded bullet parameters, so the lines below write to the member itself
  // and not to a copy.
  CMovingBulletTrail &mbt = ggp_bpBulletParams.bp_mbtMovingBulletTrail;
  mbt.mbt_fTrailLength = 10.0f;
  mbt.mbt_fTrailVelocity = 30.0f;
  mbt.mbt_fTrailWidth = 0.1f;
  CElectricityBulletTrail &ebt = ggp_bpBulletParams.bp_ebtElectricityBulletTrail;
  ebt.ebt_fLifeTime = 0.1f;
  ebt.ebt_fWidth = 1.0f;
  ebt.ebt_fLength = 8.0f;

  // Deathmatch has its own set of durations, while the single player set keeps what its default
  // constructor gives. The post-read step falls back on these same two sources, so a changed
  // default takes effect in both places.
  ggp_pudPowerUpDurationsDM = CPowerUpDurations::ForDeathmatch();
  // Owned by this object and allocated through its data type, so it has to be released with
  // memDeleteTypedObject and the same type, as the destructor does.
  ggp_ppapPsykickAttackParams = memNewTypedObject<CPsykickAttackParams>(mdTypeOf<CPsykickAttackParams>());
  // Both parts get the same reset and priority; they differ at most in the number taken from the
  // counter.
  SetBurnOutComponent(ggp_mcBurnOutPart1);
  SetBurnOutComponent(ggp_mcBurnOutPart2);

  // Proxies: a crosshair loads when it is first drawn.
  for (INDEX i = 0; i < GGP_CROSSHAIR_COUNT; i++) {
    // The slot is added before the test for the last pass, so the list ends up with
    // GGP_CROSSHAIR_COUNT entries, the one without a texture included. The reference is used
    // within this pass only, before the next Push can move the entries.
    Ptr<CTexture> &ptx = ggp_aptxCrosshairs.Push();
    // The last slot gets no texture, so code that walks the list has to expect an empty entry at
    // its end.
    if (i == GGP_CROSSHAIR_COUNT - 1) break;
    // File names count from 1 and slots from 0: slot 0 takes Crosshair1.tex, slot 6 takes
    // Crosshair7.tex, and slots from 7 up to the one before the last take Xbox_cross.tex.
    const CString strFile =
      i < 7 ? CString::PrintF("Content/BrovikVimo/Textures/Interface/Crosshairs/Crosshair%1.tex", i + 1)
            : CString("Content/BrovikVimo/Textures/Interface/Crosshairs/Xbox_cross.tex");
    // Declared inside the loop, so each pass starts with an empty pointer and nothing carries over
    // from the slot before.
    Ptr<CResource> pres;
    resObtainResource(pres, mdTypeOf<CTexture>(), 3, TRUE, TRUE, 3, strFile, "");
    // The proxy's reference is handed over unread: reading it would load
    // the texture.
    ptx.ptr_pso = pres.ptr_pso;
    // Completes the hand-over: the slot now holds the reference, and pres must forget it.
    // Otherwise its destructor at the end of the pass would give up a reference that the slot
    // still counts on.
    pres.ptr_pso = nullptr;
  }
}

// Releases the three objects allocated by type first, then the rest. From the common item
// particles on, the order follows the member table below from its end back to its start, which
// helps when finding the place for a new member. An embedded struct has its pointers released one
// by one through its own fields.
CGlobalGameJorrParams::~CGlobalGameJorrParams() {
  memDeleteTypedObject(ggp_pcscCorpseSinkConfig, mdTypeOf<CCorpseSinkConfig>());
  // Each owned pointer is set to null right after its object is deleted, so nothing that runs
  // later in the destruction finds the old address.
  ggp_pcscCorpseSinkConfig = nullptr;
  memDeleteTypedObject(ggp_ppesBurnOutSound, mdTypeOf<CParticleEffectSound>());
  ggp_ppesBurnOutSound = nullptr;
  // The counterpart of the allocation in the constructor, unless a read or an edit has put another
  // object here; that one is owned in the same way.
  memDeleteTypedObject(ggp_ppapPsykickAttackParams, mdTypeOf<CPsykickAttackParams>());
  ggp_ppapPsykickAttackParams = nullptr;
  // From here on, setting a smart pointer to null gives up this object's reference. The resource
  // itself stays for as long as others hold references to it.
  ggp_pfxCommonItemParticles = nullptr;
  ggp_pfxArmorItemParticles = nullptr;
  ggp_pfxAmmoItemParticles = nullptr;
  ggp_pfxHealthItemParticles = nullptr;
  ggp_pfxWeaponItemParticles = nullptr;
  ggp_pfcItemFlare = nullptr;
  ggp_pdscBurnOutDecal = nullptr;
  ggp_pfxBurnOut = nullptr;
  // The mixer components are embedded, so just the material each one refers to is released here.
  ggp_mcBurnOutPart2.mc_pspMaterial = nullptr;
  ggp_mcBurnOutPart1.mc_pspMaterial = nullptr;
  // The container holds plain pointers to modifiers that belong to this object. They have to be
  // deleted before the Clear below, which would otherwise drop the last pointers to them.
  for (INDEX i = 0; i < ggp_apsmModifiers.Count(); i++) obDeleteObject(ggp_apsmModifiers[i]);
  ggp_apsmModifiers.Clear();
  // Here Clear is enough, because the entries are smart pointers and give up their references as
  // they go. The empty last slot needs no special case.
  ggp_aptxCrosshairs.Clear();
  // The constructor gives this holder a value and no graph, so there is a graph to delete only if
  // one was set afterwards.
  ggp_ghMenuScaling.DeleteGraph();
  ggp_pbsSpawnSound = nullptr;
  ggp_pfxSpawnEffect = nullptr;
  ggp_pwpPlayerWoundParams.pwp_pvfxWoundVibration = nullptr;
  ggp_pwpPlayerWoundParams.pwp_ghWoundEffectFadeOutSpeedOverDamage.DeleteGraph();
  ggp_pwpPlayerWoundParams.pwp_ppppWoundEffect = nullptr;
  // The decal code was given this same pointer without a reference when the object became current,
  // which is why another object or null has to be set before this destructor runs.
  ggp_pdgpDecalGroups = nullptr;
  ggp_ppppDead = nullptr;
  ggp_ptxPuppetHealthBarTile = nullptr;
  ggp_ptxPuppetHealthBarEdge = nullptr;
  ggp_pbsExtraScore = nullptr;
  ggp_ptxObjCrosshair = nullptr;
  ggp_ptxNavBeaconCrosshair = nullptr;
  // Ends the life of the two-point curve built in the constructor, or of the graph that has
  // replaced it.
  ggp_ghCrosshairSize.DeleteGraph();
  ggp_ptxCrosshairUse = nullptr;
  ggp_grBrovikBombGlare.grad_ackfColorKeyFrames.Clear();
  ggp_pctGenericEntityTool = nullptr;
  ggp_ghAutoAimingAngle.DeleteGraph();
  ggp_sndNoAmmoClick = nullptr;
  ggp_pupPowerUpParams.pup_ppppBrovikDamagePostProcessing = nullptr;
  // The sounds sit in an array inside the bullet parameters. CurrentBulletParameters hands out the
  // address of that struct, so nobody may still be using it by now.
  ggp_bpBulletParams.bp_absBulletFlyBySounds.Clear();
  ggp_bpBulletParams.bp_ebtElectricityBulletTrail.ebt_ptxTexture = nullptr;
  ggp_bpBulletParams.bp_mbtMovingBulletTrail.mbt_ptxTexture = nullptr;
  ggp_bpBulletParams.bp_sbtStaticBulletTrail.sbt_ptxTexture = nullptr;
  // Frees the three-point curve from the constructor, or the graph that has taken its place.
  ggp_ghMovePeriodOverDistance.DeleteGraph();
  ggp_abgsBloodAndGoreSkins.Clear();
}

// Names the full type, so code that reaches the object through its base still finds the member
// table declared below.
CDataType *CGlobalGameJorrParams::mdGetDataType(void) const { return mdTypeOf<CGlobalGameJorrParams>(); }

// A duration that is not a finite number takes its default.
static void KeepFinite(FLOAT &f, FLOAT fDefault) {
  // Catches NaN and both infinities and nothing else. With a default of 5, NaN becomes 5, while 0
  // and -1 stay as they are.
  if (!std::isfinite(f)) f = fDefault;
}

// Repairs durations after the members have been read, so that a NaN or an infinity in the data
// does not reach the timing code. The fallbacks are written out here as numbers, so a default
// changed elsewhere has to be changed here too. Each value is judged on its own; how a minimum
// compares with its maximum is left to the data.
void CGlobalGameJorrParams::mdPostRead(void) {
  // The two sets fall back on different sources: a default-constructed one for single player, the
  // deathmatch one for the next line. Mixing them up would give one mode the durations of the
  // other.
  ggp_pudPowerUpDurations.KeepFinite(CPowerUpDurations());
  ggp_pudPowerUpDurationsDM.KeepFinite(CPowerUpDurations::ForDeathmatch());
  // With both idle periods broken, the pair becomes 5 to 20, which is again a usable range.
  KeepFinite(ggp_fMinIdlePeriod, 5.0f);
  KeepFinite(ggp_fMaxIdlePeriod, 20.0f);
  KeepFinite(ggp_fMinObjectShootoutTime, 0.05f);
  KeepFinite(ggp_fMaxObjectShootoutTime, 0.5f);
  KeepFinite(ggp_fBeaconAndObjStayTime, 4.0f);
  KeepFinite(ggp_fBeaconAndObjFadeOutTime, 3.0f);
  KeepFinite(ggp_fBrovikBombGlarePeriod, 1.0f);
  KeepFinite(ggp_fWeaponItemStayTimeAfterDrop, 10.0f);
  KeepFinite(ggp_fPowerUpItemStayTimeAfterDrop, 10.0f);
  KeepFinite(ggp_fBurnOutPart1Duration, 1.0f);
  KeepFinite(ggp_fBurnOutPart2Duration, 1.0f);
  // This duration sits in the embedded power-up parameters, which are repaired from here along
  // with the object's own members.
  KeepFinite(ggp_pupPowerUpParams.pup_fBrovikDamageEffectsTransitionDuration, 0.5f);
  // The constructor creates this object, but a read can leave the pointer null, so it is tested
  // before its members are touched.
  if (ggp_ppapPsykickAttackParams != nullptr) {
    // Rise and fall have different fallbacks, 0.5 and 0.2, so a repaired wobble builds up more
    // slowly than it dies away.
    KeepFinite(ggp_ppapPsykickAttackParams->pap_fWobbleStrengthRiseDuration, 0.5f);
    KeepFinite(ggp_ppapPsykickAttackParams->pap_fWobbleStrengthFallDuration, 0.2f);
  }
}

// Ties each member to its type, its label and, for some, a second name it can be found by. A type
// is given as text or with mdByIndex, whose number is the first argument of a record in the next
// table: mdByIndex(4) is Ptr<CTexture>. MDF_OWNS marks the four members whose objects the
// destructor deletes by hand, so flag and destructor have to change together. A member that is
// renamed or gets another type needs its entry here changed as well.
static constexpr SDeclMember _admGlobalGameJorrParams[] = {
  MD_MEMBER(CGlobalGameJorrParams, ggp_gppPlayerParams, "CGlobalPlayerParams").Display("Player params"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fDefaultGravity, "FLOAT").Display("Default gravity").Alias("122"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fPuppetGravity, "FLOAT").Display("Puppet gravity").Alias("123"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_abgsBloodAndGoreSkins, mdByIndex(0)).Display("Blood and gore skins")
    .Alias("134"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fShortsightedDistance, "FLOAT").Display("Short sighted distance"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fCharacterFOV, "FLOAT").Display("Character FOV"),
  MD_MEMBER(CGlobalGameJorrParams, gpp_psrEvil, "CPuppetSoundRanges").Display("Evil puppet sound ranges")
    .Alias("gpp_psr"),
  MD_MEMBER(CGlobalGameJorrParams, gpp_psrOther, "CPuppetSoundRanges").Display("Other puppet sound ranges"),
  MD_MEMBER(CGlobalGameJorrParams, gpp_msr, "CMaterialSoundRanges").Display("Material sound ranges"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fDoorSoundFallOff, "FLOAT").Display("Door sound fall off"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fDoorSoundHotSpot, "FLOAT").Display("Door sound hot spot"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fWeaponSoundFallOff, "FLOAT").Display("Weapon sound fall off"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fWeaponSoundHotSpot, "FLOAT").Display("Weapon sound hot spot"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fTeleportSoundFallOffSizeMul, "FLOAT")
    .Display("Teleport sound fall off size mul"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fTeleportSoundHotSpotSizeMul, "FLOAT")
    .Display("Teleport sound hot spot size mul"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_ghMovePeriodOverDistance, "CGraphHolder").Display("Move period over distance"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fStayInAreaCoreRatio, "FLOAT").Display("Stay in area core ratio"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fStayInAreaHysteresisRatio, "FLOAT").Display("Stay in area hysteresis ratio"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fStayInAreaShellRatio, "FLOAT").Display("Stay in area shell ratio"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fCircleAroundFoeCoreRatio, "FLOAT").Display("Circle around foe core ratio"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fProjectileDefFlyingSoundFallOff, "FLOAT")
    .Display("Projectile default flying sound fall off"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fProjectileDefFlyingSoundHotSpot, "FLOAT")
    .Display("Projectile default flying sound hot spot"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fProjectileDefExplodeSoundFallOff, "FLOAT")
    .Display("Projectile default explode sound fall off"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fProjectileDefExplodeSoundHotSpot, "FLOAT")
    .Display("Projectile default explode sound hot spot"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fLeggedPuppetLookRotation, "FLOAT").Display("Legged puppet look rotation speed"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fLeggedPuppetRenderableRotation, "FLOAT")
    .Display("Legged puppet renderable rotation speed"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fWheeledVehicleFallOutPitch, "FLOAT").Display("Wheeled vehicle fall out pitch"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fWheeledVehicleFallOutBanking, "FLOAT")
    .Display("Wheeled vehicle fall out banking"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fWheeledVehicleCorrectionVelocity, "FLOAT")
    .Display("Wheeled vehicle correction velocity [deg/s]"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fAllowedPlayerDistanceFromSeat, "FLOAT")
    .Display("Allowed player distance from seat"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_bpBulletParams, "CBulletParameters").Display("Bullet parameters"),
  MD_MEMBER(CGlobalGameJorrParams, gpp_bEnemiesCanFightEachother, "BOOL")
    .Display("Enemies are allowed to fight other enemies"),
  MD_MEMBER(CGlobalGameJorrParams, gpp_bAllEnemiesShouldFightEachother, "BOOL")
    .Display("All enemies should fight other enemies"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fEnemyVSEnemyDamageMultiplier, "FLOAT")
    .Display("Enemy VS enemy damage multiplier"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fMinIdlePeriod, "FLOAT").Display("Behavior min idle period"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fMaxIdlePeriod, "FLOAT").Display("Behavior max idle period"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_pcscCorpseSinkConfig, mdByIndex(1)).Display("Corpse sink config")
    .Flags(MDF_OWNS),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fNormalDebrisBreakVelocity, "FLOAT").Display("Debris normal break velocity"),
  MD_MEMBER(CGlobalGameJorrParams, gpp_dmDamageMultipliers, "CDamageMultipliers").Display("Damage multipliers"),
  MD_MEMBER(CGlobalGameJorrParams, gpp_bAllowMacroVariableAutoRemoval, "BOOL")
    .Display("Allow macro variable auto removal"),
  MD_MEMBER(CGlobalGameJorrParams, gpp_fUsageDistance, "FLOAT").Display("Usage distance"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fRayFromViewDistance, "FLOAT").Display("Distance of ray casted from view"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fMinObjectShootoutTime, "FLOAT").Display("Min object shootout time"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fMaxObjectShootoutTime, "FLOAT").Display("Max object shootout time"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_pudPowerUpDurations, "CPowerUpDurations")
    .Display("Power up durations (single player)"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_pudPowerUpDurationsDM, "CPowerUpDurations")
    .Display("Power up durations (deathmatch)"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_pupPowerUpParams, "CPowerUpParams").Display("Power up params").Alias("197"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_snpNetworkParams, "CJorrNetworkParams").Display("Network parameters"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_gdGameDifficulties, "CGameDifficulties").Display("Game difficulties"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_slBrovikScoreMultiplier, "SLONG").Display("Brovik score multiplier"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fDestructionSoundHotSpot, "FLOAT").Display("Destruction sound hot spot"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fDestructionSoundFallOff, "FLOAT").Display("Destruction sound fall off"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_sndNoAmmoClick, mdByIndex(2)).Display("No ammo click sound"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_ghAutoAimingAngle, "CGraphHolder").Display("Auto aiming angle per distance"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fBeaconAndObjFadeOutHotSpot, "FLOAT")
    .Display("Beacons and objectives fade out hot spot"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fBeaconAndObjFadeOutFallOff, "FLOAT")
    .Display("Beacons and objectives fade out fall off"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fBeaconAndObjStayTime, "FLOAT").Display("Beacons and objectives stay time"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fBeaconAndObjFadeOutTime, "FLOAT")
    .Display("Beacons and objectives fade out time"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_pctGenericEntityTool, mdByIndex(3)).Display("Generic entity tool"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fBrovikBombGlarePeriod, "FLOAT").Display("Brovik bomb glare period"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_grBrovikBombGlare, "CGradient").Display("Brovik bomb glare"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_ptxCrosshairUse, mdByIndex(4)).Display("Crosshair use"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_ghCrosshairSize, "CGraphHolder").Display("Crosshair size"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_ptxNavBeaconCrosshair, mdByIndex(4)).Display("Navigational beacon crosshair"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_pixNavBeaconCrosshairSize, "PIX")
    .Display("Navigational beacon crosshair size"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_ptxObjCrosshair, mdByIndex(4)).Display("Mission objectives crosshair"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_pixObjCrosshairSize, "PIX").Display("Mission objectives crosshair size"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_pbsExtraScore, mdByIndex(2)).Display("Extra score sound"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_ptxPuppetHealthBarEdge, mdByIndex(4)).Display("Puppet health bar edge"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_ptxPuppetHealthBarTile, mdByIndex(4)).Display("Puppet health bar tile"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fWeaponItemStayTimeAfterDrop, "FLOAT")
    .Display("Weapon item stay time after it is dropped in DM"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fPowerUpItemStayTimeAfterDrop, "FLOAT")
    .Display("PowerUp item stay time after it is dropped in DM"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_ppppDead, mdByIndex(5)).Display("Dead post processing"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_pdgpDecalGroups, mdByIndex(6)).Display("Dynamic decal groups").Alias("124"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_pwpPlayerWoundParams, "CPlayerWoundParams").Display("Player wound params")
    .Alias("170"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_pfxSpawnEffect, mdByIndex(7)).Display("Simple spawn effect").Alias("171"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_pbsSpawnSound, mdByIndex(2)).Display("Simple spawn sound").Alias("172"),
  MD_MEMBER(CGlobalGameJorrParams, gpp_bEnableHistorySwitchDuringFight, "BOOL")
    .Display("Enable history switch during fight").Alias("183"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fStaticModelDebrisGravityMultiplier, "FLOAT")
    .Display("Static model debris gravity multiplier").Alias("184"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fCaveDemonRadius, "FLOAT").Alias("189"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_ppapPsykickAttackParams, mdByIndex(8)).Display("Psykick attack params")
    .Alias("200").Flags(MDF_OWNS),
  MD_MEMBER(CGlobalGameJorrParams, ggp_ghMenuScaling, "CGraphHolder").Display("Menu scaling graph").Alias("201"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_aptxCrosshairs, mdByIndex(9)).Display("Crosshairs").Alias("202"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_apsmModifiers, mdByIndex(10)).Display("Skined shoot meat modifiers")
    .Alias("204").Flags(MDF_OWNS),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fHitStainStretchDivider, "FLOAT").Display("Hit stain stetch divider")
    .Alias("300"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fVQ1EnemyColorMultiplier, "FLOAT").Display("VQ1 enemy color import multiplier")
    .Alias("301"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_mcBurnOutPart1, "CMaterialComponent").Display("Character burning out, part 1")
    .Alias("401"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_mcBurnOutPart2, "CMaterialComponent").Display("Character burning out, part 2")
    .Alias("402"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fBurnOutPart1Duration, "FLOAT").Display("Burn out part 1 duration")
    .Alias("403"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_fBurnOutPart2Duration, "FLOAT").Display("Burn out part 2 duration")
    .Alias("404"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_pfxBurnOut, mdByIndex(7)).Display("Burn out particle effect").Alias("405"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_ppesBurnOutSound, mdByIndex(11)).Display("Burn out sound").Alias("406")
    .Flags(MDF_OWNS),
  MD_MEMBER(CGlobalGameJorrParams, ggp_pdscBurnOutDecal, mdByIndex(12)).Display("Burn out decal").Alias("407"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_pfcItemFlare, mdByIndex(13)).Display("Item flare").Alias("420"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_pfcItemFlareFallOff, "FLOAT").Display("Item flare fall off").Alias("421"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_pfcItemFlareHotSpot, "FLOAT").Display("Item flare hot spot").Alias("422"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_pfxWeaponItemParticles, mdByIndex(7)).Display("Weapon item particles")
    .Alias("425"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_pfxHealthItemParticles, mdByIndex(7)).Display("Health item particles")
    .Alias("426"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_pfxAmmoItemParticles, mdByIndex(7)).Display("Ammo item particles")
    .Alias("427"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_pfxArmorItemParticles, mdByIndex(7)).Display("Armor item particles")
    .Alias("428"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_pfxCommonItemParticles, mdByIndex(7)).Display("Common item particles")
    .Alias("429"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_vAddedItemAmbient, "Color3f").Display("Added item ambient").Alias("430"),
  MD_MEMBER(CGlobalGameJorrParams, ggp_vCoopPlayersAmbientBias, "Color3f").Display("Coop players ambient bias")
    .Alias("431"),
};
// Declares the pointer and array types the member table refers to, then the struct itself. The
// numbers run from 0 to 13 in order and record 9 refers to record 4, so a new type is best added
// after 13; renumbering would mean changing each mdByIndex that uses a moved record. The struct
// names CGlobalGameParams as its base, so members inherited from there do not belong in the table
// above.
static constexpr SDeclRecord _adrGlobalGameJorrParams[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CBloodAndGoreSkin>", "CBloodAndGoreSkin"),
  mdPointerType(1, "CCorpseSinkConfig*", "CCorpseSinkConfig"),
  mdSmartPointerType(2, "Ptr<CBaseSound>", "CBaseSound"),
  mdSmartPointerType(3, "Ptr<CCharacterTool>", "CCharacterTool"),
  mdSmartPointerType(4, "Ptr<CTexture>", "CTexture"),
  mdSmartPointerType(5, "Ptr<CPostProcessingPreset>", "CPostProcessingPreset"),
  mdSmartPointerType(6, "Ptr<CDecalGroupHolder>", "CDecalGroupHolder"),
  mdSmartPointerType(7, "Ptr<CEffect>", "CEffect"),
  mdPointerType(8, "CPsykickAttackParams*", "CPsykickAttackParams"),
  mdStaticStackArrayType(9, "CStaticStackArray<Ptr<CTexture>>", mdByIndex(4)),
  mdDynamicContainerType(10, "CDynamicContainer<CShaderModifier>", "CShaderModifier"),
  mdPointerType(11, "CParticleEffectSound*", "CParticleEffectSound"),
  mdSmartPointerType(12, "Ptr<CDecalSpawnConfig>", "CDecalSpawnConfig"),
  mdSmartPointerType(13, "Ptr<CFlareConfiguration>", "CFlareConfiguration"),
  mdStruct<CGlobalGameJorrParams>("CGlobalGameJorrParams").Base("CGlobalGameParams").Members(_admGlobalGameJorrParams),
};
// Registers the records under the project's module. The first name has to match the one
// GameModule.cpp declares at start-up, and the second sets this block apart from the module's
// other blocks, such as the one in GameStart.cpp.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Project/GlobalGameJorrParams", _adrGlobalGameJorrParams);
