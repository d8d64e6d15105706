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

// The members of the health, body and death records that the puppet's
// step reads.
class CPuppetHealthParams {
public:
  SLONG php_slWoundedDamage = -1;
  FLOAT php_fHealthBarOffsetY = 0.0f;
};
class CPuppetBodyParams {
public:
  BOOL pbp_bBonesMoveHulls = FALSE;
};
class CPuppetDeathParams {
public:
  FLOAT pdp_fAutoExplodingPeriod = 0.0f;  // 0: never
};

class CPuppetParams : public CResource {
public:
  CPuppetHealthParams pp_phpHealth;
  CPuppetBodyParams pp_pbpBody;
  CPuppetDeathParams pp_pdpDeath;
  FLOAT php_fHealthBarSize = 1.0f;               // width of the bar in metres
  FLOAT php_fHealthBarCullingDistance = 50.0f;   // not drawn farther than this
  FLOAT pfx_fMaterialEffectStretch = 1.0f;       // size of the puppet's hit effects
  CStaticStackArray<CMaterialEffectStretch> pfx_amesCustomMaterialStretches;
  CMiscPuppetParams pp_mppMiscPuppetParams;
  CFoeAssigning pp_faaFoeAssigning;

  CDataType *mdGetDataType(void) const override;
};
