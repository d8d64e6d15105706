#pragma once
// The parameters a puppet reads from its parameter resource; what the
// health bar over a character uses of them.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Files/Resources/Resource.h"

class CTexture;
class CModelConfiguration;

// ---- What the puppet's creation, boot and model set-up read of its
// parameters (health, body, moving, effects, cameras, shown attachments).
struct CPuppetHealthParams {
  SLONG php_slMaxHealth = 100;
};

struct CPuppetBodyParams {
  Ptr<CModelConfiguration> pbp_pmcModel;
  FLOAT pbp_fStretch = 1.0f;
  FLOAT pbp_fDefaultAnimationLerpTime = -1.0f;  // negative: keep 0.2
};

struct CMovingAbilities {
  ULONG ma_maMovingAbilities = 0x1UL;  // MoveAbilities: MA_WALK
  FLOAT ma_fFlockingRange = 2.0f;
  FLOAT ma_fFlockingCacheTime = 3.0f;
  FLOAT ma_fInitialSteerRadius = 10.0f;
};

// Negative ranges take the global ranges of the puppet's alignment.
struct CPuppetEffectParams {
  FLOAT pfx_fPuppetSoundsFallOff = -1.0f;
  FLOAT pfx_fPuppetSoundsHotSpot = -1.0f;
  FLOAT pfx_fMovingSoundsFallOff = -1.0f;
  FLOAT pfx_fMovingSoundsHotSpot = -1.0f;
  FLOAT pp_ffAliveSoundHotSpot = 5.0f;
  FLOAT pp_ffAliveSoundFallOff = 15.0f;
  FLOAT pfx_fAliveEffectStretch = 1.0f;
  FLOAT pfx_fAliveEffectPower = 1.0f;
};

struct CCameras {
  IDENT pp_id3rdPersonRideCamera = IDENT("3rdPersonRideCamera");
  IDENT pp_id3rdPersonCamera = IDENT("3rdPersonCamera");
  IDENT pp_id3rdPersonDeathCamera = IDENT("3rdPersonDeathCamera");
  FLOAT pp_fMinMissAimDistance = -1.0f;
};

// The stretch of one type of material hit effect, over the puppet's own.
struct CMaterialEffectStretch {
  IDENT mes_idMaterialEffectType;
  FLOAT mes_fStretch = 1.0f;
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

// How a puppet's foe table reads.
enum FoeTableInterpreter : INDEX {
  FTI_EXCLUDE = 0,  // the listed kinds may not be attacked
  FTI_INCLUDE = 1,  // only the listed kinds may be attacked
};

// Which kinds of puppet a puppet of its own alignment may attack.
struct CFoeAssigning {
  FoeTableInterpreter fa_ftiFoeTableInterpreter = FTI_EXCLUDE;
  CStaticStackArray<IDENT> fa_aidFoeTable;

  // An empty table of exclusions allows everything.
  BOOL AllowsAttacking(const IDENT &idPuppet) const;
};

class CPuppetParams : public CResource {
public:
  FLOAT php_fHealthBarSize = 1.0f;               // width of the bar in metres
  FLOAT php_fHealthBarCullingDistance = 50.0f;   // not drawn farther than this
  FLOAT pfx_fMaterialEffectStretch = 1.0f;       // size of the puppet's hit effects
  CStaticStackArray<CMaterialEffectStretch> pfx_amesCustomMaterialStretches;
  CMiscPuppetParams pp_mppMiscPuppetParams;
  CFoeAssigning pp_faaFoeAssigning;
  // ---- Read at creation, boot and model set-up.
  CPuppetHealthParams pp_phpHealth;
  CPuppetBodyParams pp_pbpBody;
  CMovingAbilities pp_maMovingAbilities;
  CPuppetEffectParams pp_pfxEffectParams;
  CCameras pp_cCameras;
  CStaticStackArray<IDENT> pp_aiShownAttachments;

  CDataType *mdGetDataType(void) const override;
};
