#pragma once
// The parameters of a puppet's effects and sounds, its worth and the
// cameras that follow it; the light that follows it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Rendering/FastLights/FastLightParams.h"

class CTexture;
class CFastLightRenderable;

// The stretch of one type of material hit effect, over the puppet's own.
struct CMaterialEffectStretch {
  IDENT mes_idMaterialEffectType;
  FLOAT mes_fStretch = 1.0f;
};

struct CPuppetEffectParams {
  FLOAT pfx_fStepEffectStretch = 1.0f;
  FLOAT pfx_fStepEffectPower = 1.0f;
  ULONG pfx_ulStepEffectPlatforms = 0xFFFFFFFFUL;
  // Below 0: the game's ranges for the puppet's alignment.
  FLOAT pfx_fPuppetSoundsFallOff = -1.0f;
  FLOAT pfx_fPuppetSoundsHotSpot = -1.0f;
  FLOAT pfx_fMovingSoundsFallOff = -1.0f;
  FLOAT pfx_fMovingSoundsHotSpot = -1.0f;
  FLOAT pfx_fStepSoundsFallOff = -1.0f;
  FLOAT pfx_fStepSoundsHotSpot = -1.0f;
  FLOAT pp_ffAliveSoundHotSpot = 5.0f;
  FLOAT pp_ffAliveSoundFallOff = 15.0f;
  ULONG pfx_ulStepSoundPlatforms = 0xFFFFFFFFUL;
  FLOAT pfx_fAliveEffectStretch = 1.0f;
  FLOAT pfx_fAliveEffectPower = 1.0f;
  // Below 0 in a file: the body's stretch (set after reading).
  FLOAT pfx_fMaterialEffectStretch = -1.0f;
  CStaticStackArray<CMaterialEffectStretch> pfx_amesCustomMaterialStretches;
  Ptr<CFastLightParams> pfx_pflpFastLight;
  Vector3f pfx_vFastLightOffsetRel = Vector3f(0.0f, 0.0f, 0.0f);
};

// What killing the puppet is worth and how the HUD shows it as a ride or
// as the level's boss.
struct CMiscPuppetParams {
  SLONG mpp_slScore = 100;
  Ptr<CTexture> mpp_ptxRideIcon;
  Ptr<CTexture> mpp_ptxRideAmmoIcon;
  Ptr<CTexture> mpp_ptxBossIcon;
  CString mpp_strBossName;
  FLOAT mpp_fSniperDamageMultiplier = 1.0f;
  BOOL mpp_bCountsAsKill = TRUE;
};

// The names of the camera entities that show the puppet from outside.
struct CCameras {
  IDENT pp_id3rdPersonRideCamera;
  IDENT pp_id3rdPersonCamera;
  IDENT pp_id3rdPersonDeathCamera;
  FLOAT pp_fMinMissAimDistance = -1.0f;

  CCameras();
};

// The light a puppet carries with it while its parameters give one.
struct CPuppetFastLightComponent {
  CFastLightRenderable *pflc_preFastLight = nullptr;
  Time pflc_tmLastActive = Time{-1};             // never active yet
  // The last start: its time and the parameters it was given.
  Time pflc_tmStart = Time{-1};
  Ptr<CFastLightParams> pflc_pflpLast;

  CPuppetFastLightComponent() = default;
  CPuppetFastLightComponent(const CPuppetFastLightComponent &) = delete;
  CPuppetFastLightComponent &operator=(const CPuppetFastLightComponent &) = delete;
};
