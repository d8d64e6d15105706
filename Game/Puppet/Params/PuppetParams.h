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

// ---- Health, kicking and death (read by damage reception and death) ----
struct CPuppetHealthParams {
  SLONG php_slMaxHealth = 100;
  SLONG php_slMaxArmor = 0;
  SLONG php_slWoundedDamage = -1;   // negative: no wound reactions
  SLONG php_slFireStartWoundedDamageOverride = -1;
  SLONG php_slHealingStart = 0;
  SLONG php_slHealingEnd = 0;
  SLONG php_slHealingPerSec = 0;
};

// Which shield tool guards which part of the model.
struct CShieldDescription {
  IDENT sd_idShieldTool;
  IDENT sd_idShieldPart;
};

enum ForcedModelDestruction : INDEX {
  FMD_NONE = 0,
  FMD_MODEL_HAS_HEALTH = 1,
  FMD_MODEL_CAN_BE_DESTROYED = 2,
};

struct CKickingAbilities {
  BOOL ka_bIsKicker = FALSE;
  BOOL ka_bAllowTrampling = FALSE;
  FLOAT ka_fKickedDamageMultiplier = 1.0f;
  BOOL ka_bKickAllPuppets = FALSE;
  FLOAT ka_fMaxKickedMass = -1.0f;
  BOOL ka_bExplodeUponKick = FALSE;
  BOOL ka_bExplodeWhenCantKick = FALSE;
  FLOAT ka_fMinKickVelocityRatio = 0.25f;
  FLOAT ka_fMaxKickVelocityRatio = 1.0f;
  FLOAT ka_fMinKickPeriodPuppets = 1.0f;
  FLOAT ka_fMinKickPeriodNonPuppets = 1.0f;
  SLONG ka_slMinKickDamage = 5;
  SLONG ka_slMaxKickDamage = 30;
  FLOAT ka_fEnvDamageMultiplier = 1.0f;
  FLOAT ka_fKickImpulse = 1000.0f;
  FLOAT ka_fLaunchAngleH = 15.0f;
  FLOAT ka_fLaunchAngleV = 15.0f;
  ForcedModelDestruction ka_fmdForcedModelDestruction = FMD_NONE;
};

struct CPuppetDeathParams {
  FLOAT pdp_fAutoExplodingPeriod = 0.0f;
  CString pdp_strDestructionPrefix;
  BOOL pdp_bDisableBulletDamageAccumulation = FALSE;
  SLONG pdp_slBlowUpDamage = -1;     // negative: the corpse never blows up
  FLOAT pdp_fExplosionDamage = 25.0f;
  FLOAT pdp_fExplosionFallOff = 10.0f;
  FLOAT pdp_fExplosionHotSpot = 5.0f;
  FLOAT pdp_fExplosionForceImpulse = 2000.0f;
  FLOAT pdp_fExplosionForceImpulseUpRatio = 0.5f;
  BOOL pdp_bCorpseBurnsOut = FALSE;
};

class CPuppetParams : public CResource {
public:
  FLOAT php_fHealthBarSize = 1.0f;               // width of the bar in metres
  FLOAT php_fHealthBarCullingDistance = 50.0f;   // not drawn farther than this
  FLOAT pfx_fMaterialEffectStretch = 1.0f;       // size of the puppet's hit effects
  CStaticStackArray<CMaterialEffectStretch> pfx_amesCustomMaterialStretches;
  CMiscPuppetParams pp_mppMiscPuppetParams;
  CFoeAssigning pp_faaFoeAssigning;
  // ---- Health, kicking and death ----
  IDENT pp_idCharacterClass;
  CPuppetHealthParams pp_phpHealth;
  CStaticStackArray<CShieldDescription> pbp_asdShields;
  CKickingAbilities pp_kaKickingAbilities;
  CPuppetDeathParams pp_pdpDeath;

  CDataType *mdGetDataType(void) const override;
};
