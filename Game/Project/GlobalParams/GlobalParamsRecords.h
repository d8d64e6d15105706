#pragma once
// The small records the global game parameters are made of: the player's
// view and jumping, how far sounds carry, damage multipliers, power-up
// durations and looks, network smoothing, corpse sinking and the
// blood-and-gore skins.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "ProcRender/PostProcessing/PostProcessParams.h"

// The player's field of view and whether jumps happen by themselves.
class CGlobalPlayerParams : public CResource {
public:
  FLOAT gpp_fFOV = 80.0f;
  BOOL gpp_bAutoJumpSP = TRUE;
  BOOL gpp_bAutoJumpDM = FALSE;

  ~CGlobalPlayerParams() override = default;
  CDataType *mdGetDataType(void) const override;
};

// How far the sounds of one kind of character carry.
class CPuppetSoundRanges {
public:
  FLOAT psr_fPuppetSoundsFallOff = 50.0f;
  FLOAT psr_fPuppetSoundsHotSpot = 10.0f;
  FLOAT psr_fMovingSoundsFallOff = 50.0f;
  FLOAT psr_fMovingSoundsHotSpot = 10.0f;
  FLOAT psr_fStepSoundsFallOff = 25.0f;
  FLOAT psr_fStepSoundsHotSpot = 5.0f;
};

// How far the sounds of material hit effects carry, per kind of event.
class CMaterialSoundRanges {
public:
  FLOAT msr_fBulletFallOff = 20.0f;
  FLOAT msr_fBulletHotSpot = 5.0f;
  FLOAT msr_fDustFallOff = 10.0f;
  FLOAT msr_fDustHotSpot = 5.0f;
  FLOAT msr_fThrustFallOff = 30.0f;
  FLOAT msr_fThrustHotSpot = 10.0f;
  FLOAT msr_fSawHotSpot = 5.0f;
  FLOAT msr_fSawFallOff = 30.0f;
};

class CDamageMultipliers {
public:
  FLOAT msr_fCuttingDamageMultiplier = 0.25f;
  FLOAT msr_fExplosionDamageMultiplier = 1.5f;
  FLOAT msr_fKickingDamageMultiplier = 2.0f;
  FLOAT msr_fNonPlayerVSModelDamageMultiplier = 6.0f;
  FLOAT msr_fPuppetVSPuppetDamageMultiplier = 6.0f;
};

// How long each power-up lasts, in seconds.
class CPowerUpDurations {
public:
  FLOAT pud_fBrovikStrength = 60.0f;
  FLOAT pud_fBrovikSpeed = 60.0f;
  FLOAT pud_fBrovikJump = 60.0f;
  FLOAT pud_fBrovikDamage = 60.0f;
  FLOAT pud_fBrovikScore = 60.0f;
  FLOAT pud_fInvulnerability = 60.0f;
  FLOAT pud_fInvisibility = 60.0f;

  // The shorter durations of deathmatch games.
  static CPowerUpDurations ForDeathmatch(void);
  // Every duration that is not a finite number takes the default's.
  void KeepFinite(const CPowerUpDurations &pudDefaults);
};

class CPowerUpParams {
public:
  FLOAT pup_fBrovikDamageFOV = 90.0f;
  Ptr<CPostProcessingPreset> pup_ppppBrovikDamagePostProcessing;
  FLOAT pup_fBrovikDamageEffectsTransitionDuration = 0.5f;
};

// How far replicated positions and animations may stray before they are
// corrected, and how fast errors melt away.
class CJorrNetworkParams {
public:
  FLOAT snp_fIgnoredPositionError = 0.05f;
  FLOAT snp_fTeleportedPositionError = 5.0f;
  FLOAT snp_fPostionErrorMeltingFactor = 5.0f;
  FLOAT snp_fPredictionToleranceForTeleporting = 0.2f;
  FLOAT snp_fYToleranceMultiplier = 3.0f;
  FLOAT snp_fIgnoredAnimOffsetError = 0.05f;
  FLOAT snp_fTeleportedAnimOffsetError = 0.5f;
  FLOAT snp_fAnimOffsetErrorMeltingFactor = 5.0f;
};

// How long a corpse lies still and then burns out, in seconds.
class CCorpseSinkConfig {
public:
  FLOAT csc_fCorpseSteadyPeriod = 2.0f;
  FLOAT csc_fCorpseBurnOutPeriod = 2.0f;
};

// One blood-and-gore look of the game: its name and its materials.
class CBloodAndGoreSkin {
public:
  IDENT bags_idName;
  CStaticStackArray<Ptr<CShaderPreset> > bags_abgsBloodAndGoreSkins;
  BOOL bags_bAllowFleshDebrisTrails = FALSE;
};
