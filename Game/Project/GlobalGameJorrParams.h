#pragma once
// The game's global parameters: the tuning values all game code shares
// (gravity, sound ranges, bullet looks, damage multipliers, power-ups,
// network smoothing, difficulties, crosshairs, burning out, item effects).
// One record is loaded at start-up and installed; installing it hands the
// decal groups and the bullet parameters to their readers.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Color4f.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Color/Gradient.h"
#include "Engine/Base/Curves/GraphHolder.h"
#include "Engine/Rendering/Decals/DecalSchemes.h"
#include "Engine/Rendering/Renderables/Effects/BulletTrailParams.h"
#include "Game/Project/GlobalParams/GlobalParamsRecords.h"
#include "Game/Project/GlobalParams/PlayerWoundParams.h"
#include "Game/Project/GlobalParams/PsykickAttackParams.h"
#include "Game/Rules/GameDifficulties.h"
#include "Game/Rules/GlobalGameParams.h"

class CBaseSound;
class CCharacterTool;
class CEffect;
class CFlareConfiguration;
class CParticleEffectSound;
class CShaderModifier;
class CTexture;
#include "Engine/Sound/Resources/BaseSound.h"

// Where the game's parameters are kept.
#define GGP_PARAMETERS_FILE "Content/BrovikVimo/Databases/GlobalGameParameters.rsc"
// The crosshair list of a new record: seven numbered crosshairs, the pad's
// and an empty entry.
#define GGP_CROSSHAIR_COUNT 9
// A new record's gravity, down, in units per second squared.
#define GGP_DEFAULT_GRAVITY 30.0f

class CGlobalGameJorrParams : public CGlobalGameParams {
public:
  CGlobalPlayerParams ggp_gppPlayerParams;
  FLOAT ggp_fDefaultGravity = GGP_DEFAULT_GRAVITY;
  FLOAT ggp_fPuppetGravity = 30.0f;
  CStaticStackArray<CBloodAndGoreSkin> ggp_abgsBloodAndGoreSkins;
  FLOAT ggp_fShortsightedDistance = 40.0f;
  FLOAT ggp_fCharacterFOV = 360.0f;
  CPuppetSoundRanges gpp_psrEvil;
  CPuppetSoundRanges gpp_psrOther;
  CMaterialSoundRanges gpp_msr;
  FLOAT ggp_fDoorSoundFallOff = 50.0f;
  FLOAT ggp_fDoorSoundHotSpot = 5.0f;
  FLOAT ggp_fWeaponSoundFallOff = 75.0f;
  FLOAT ggp_fWeaponSoundHotSpot = 25.0f;
  FLOAT ggp_fTeleportSoundFallOffSizeMul = 80.0f;
  FLOAT ggp_fTeleportSoundHotSpotSizeMul = 20.0f;
  CGraphHolder ggp_ghMovePeriodOverDistance;
  FLOAT ggp_fStayInAreaCoreRatio = 0.5f;
  FLOAT ggp_fStayInAreaHysteresisRatio = 0.25f;
  FLOAT ggp_fStayInAreaShellRatio = 0.25f;
  FLOAT ggp_fCircleAroundFoeCoreRatio = 0.5f;
  FLOAT ggp_fProjectileDefFlyingSoundFallOff = 100.0f;
  FLOAT ggp_fProjectileDefFlyingSoundHotSpot = 10.0f;
  FLOAT ggp_fProjectileDefExplodeSoundFallOff = 100.0f;
  FLOAT ggp_fProjectileDefExplodeSoundHotSpot = 10.0f;
  FLOAT ggp_fLeggedPuppetLookRotation = 90.0f;
  FLOAT ggp_fLeggedPuppetRenderableRotation = 360.0f;
  FLOAT ggp_fWheeledVehicleFallOutPitch = 80.0f;
  FLOAT ggp_fWheeledVehicleFallOutBanking = 80.0f;
  FLOAT ggp_fWheeledVehicleCorrectionVelocity = 30.0f;  // degrees per second
  FLOAT ggp_fAllowedPlayerDistanceFromSeat = 15.0f;
  CBulletParameters ggp_bpBulletParams;
  BOOL gpp_bEnemiesCanFightEachother = TRUE;
  BOOL gpp_bAllEnemiesShouldFightEachother = FALSE;
  FLOAT ggp_fEnemyVSEnemyDamageMultiplier = 6.0f;
  FLOAT ggp_fMinIdlePeriod = 5.0f;
  FLOAT ggp_fMaxIdlePeriod = 20.0f;
  CCorpseSinkConfig *ggp_pcscCorpseSinkConfig = nullptr;  // owned
  FLOAT ggp_fNormalDebrisBreakVelocity = 4.0f;
  CDamageMultipliers gpp_dmDamageMultipliers;
  // Macro properties may delete the variables their program does not use.
  BOOL gpp_bAllowMacroVariableAutoRemoval = FALSE;
  FLOAT gpp_fUsageDistance = 10.0f;
  FLOAT ggp_fRayFromViewDistance = 1000.0f;
  FLOAT ggp_fMinObjectShootoutTime = 0.05f;
  FLOAT ggp_fMaxObjectShootoutTime = 0.5f;
  CPowerUpDurations ggp_pudPowerUpDurations;
  CPowerUpDurations ggp_pudPowerUpDurationsDM;
  CPowerUpParams ggp_pupPowerUpParams;
  CJorrNetworkParams ggp_snpNetworkParams;
  CGameDifficulties ggp_gdGameDifficulties;
  SLONG ggp_slBrovikScoreMultiplier = 5;
  FLOAT ggp_fDestructionSoundHotSpot = 10.0f;
  FLOAT ggp_fDestructionSoundFallOff = 100.0f;
  Ptr<CBaseSound> ggp_sndNoAmmoClick;
  CGraphHolder ggp_ghAutoAimingAngle;
  FLOAT ggp_fBeaconAndObjFadeOutHotSpot = 20.0f;
  FLOAT ggp_fBeaconAndObjFadeOutFallOff = 40.0f;
  FLOAT ggp_fBeaconAndObjStayTime = 4.0f;
  FLOAT ggp_fBeaconAndObjFadeOutTime = 3.0f;
  Ptr<CCharacterTool> ggp_pctGenericEntityTool;
  FLOAT ggp_fBrovikBombGlarePeriod = 1.0f;
  CGradient ggp_grBrovikBombGlare;
  Ptr<CTexture> ggp_ptxCrosshairUse;
  CGraphHolder ggp_ghCrosshairSize;
  Ptr<CTexture> ggp_ptxNavBeaconCrosshair;
  PIX ggp_pixNavBeaconCrosshairSize = 100;
  Ptr<CTexture> ggp_ptxObjCrosshair;
  PIX ggp_pixObjCrosshairSize = 100;
  Ptr<CBaseSound> ggp_pbsExtraScore;
  Ptr<CTexture> ggp_ptxPuppetHealthBarEdge;
  Ptr<CTexture> ggp_ptxPuppetHealthBarTile;
  FLOAT ggp_fWeaponItemStayTimeAfterDrop = 10.0f;
  FLOAT ggp_fPowerUpItemStayTimeAfterDrop = 10.0f;
  Ptr<CPostProcessingPreset> ggp_ppppDead;
  Ptr<CDecalGroupHolder> ggp_pdgpDecalGroups;
  CPlayerWoundParams ggp_pwpPlayerWoundParams;
  Ptr<CEffect> ggp_pfxSpawnEffect;
  Ptr<CBaseSound> ggp_pbsSpawnSound;
  BOOL gpp_bEnableHistorySwitchDuringFight = FALSE;
  FLOAT ggp_fStaticModelDebrisGravityMultiplier = 0.33f;
  FLOAT ggp_fCaveDemonRadius = 0.7f;
  CPsykickAttackParams *ggp_ppapPsykickAttackParams = nullptr;  // owned
  CGraphHolder ggp_ghMenuScaling;
  CStaticStackArray<Ptr<CTexture> > ggp_aptxCrosshairs;
  CDynamicContainer<CShaderModifier> ggp_apsmModifiers;  // owned
  // The in-plane hit speed that gives a hit stain a stretch of 1.
  FLOAT ggp_fHitStainStretchDivider = 4.0f;
  FLOAT ggp_fVQ1EnemyColorMultiplier = 1.0f;
  CMaterialComponent ggp_mcBurnOutPart1;
  CMaterialComponent ggp_mcBurnOutPart2;
  FLOAT ggp_fBurnOutPart1Duration = 1.0f;
  FLOAT ggp_fBurnOutPart2Duration = 1.0f;
  Ptr<CEffect> ggp_pfxBurnOut;
  CParticleEffectSound *ggp_ppesBurnOutSound = nullptr;  // owned
  Ptr<CDecalSpawnConfig> ggp_pdscBurnOutDecal;
  Ptr<CFlareConfiguration> ggp_pfcItemFlare;
  FLOAT ggp_pfcItemFlareFallOff = 100.0f;
  FLOAT ggp_pfcItemFlareHotSpot = 50.0f;
  Ptr<CEffect> ggp_pfxWeaponItemParticles;
  Ptr<CEffect> ggp_pfxHealthItemParticles;
  Ptr<CEffect> ggp_pfxAmmoItemParticles;
  Ptr<CEffect> ggp_pfxArmorItemParticles;
  Ptr<CEffect> ggp_pfxCommonItemParticles;
  Color3f ggp_vAddedItemAmbient = Color3f(0.047f, 0.047f, 0.047f);
  Color3f ggp_vCoopPlayersAmbientBias = Color3f(0.1f, 0.1f, 0.1f);

  CGlobalGameJorrParams();
  CGlobalGameJorrParams(const CGlobalGameJorrParams &) = delete;
  CGlobalGameJorrParams &operator=(const CGlobalGameJorrParams &) = delete;
  ~CGlobalGameJorrParams() override;
  CDataType *mdGetDataType(void) const override;
  // Durations the file gives as no finite number take their defaults.
  void mdPostRead(void);
};

// Installs the parameters (null removes them; the caller keeps ownership):
// they become the entity framework's global parameters, their decal groups
// the global ones (taken over with a reference) and their bullet
// parameters those of the trails.
void prjSetGlobalGameJorrParams(CGlobalGameJorrParams *pggp);
CGlobalGameJorrParams *prjGetGlobalGameJorrParams(void);
// The installed parameters' default gravity (down, units per second
// squared); a new record's while none are installed.
FLOAT prjGetDefaultGravity(void);
