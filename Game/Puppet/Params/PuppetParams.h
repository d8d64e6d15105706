#pragma once
// The parameter resource shared by all puppets of a kind (a ".ep" file):
// health, body, movement, effects, attacks, death and the rest. Puppet
// kinds derive their own parameter classes from it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/World/Properties/EntityParams.h"
#include "Game/Puppet/Params/PuppetAttackRecords.h"
#include "Game/Puppet/Params/PuppetBodyParams.h"
#include "Game/Puppet/Params/PuppetEffectParams.h"
#include "Game/Puppet/Params/PuppetMovingParams.h"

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

class CPuppetParams : public CEntityParams {
public:
  IDENT pp_idCharacterClass;
  CPuppetHealthParams pp_phpHealth;
  CPuppetBodyParams pp_pbpBody;
  CMovingAbilities pp_maMovingAbilities;
  CPuppetEffectParams pp_pfxEffectParams;
  CPuppetProjectileParams pp_pppProjectileParams;
  CStaticStackArray<CPuppetSeatData> pp_csoSeats;
  COperatingParams pp_opOperatingParams;
  CObjectManipulation pp_omObjectManipulation;
  CKickingAbilities pp_kaKickingAbilities;
  CPuppetDeathParams pp_pdpDeath;
  CMiscPuppetParams pp_mppMiscPuppetParams;
  CCameras pp_cCameras;
  CPuppetAttack pp_paPuppetAttack;
  CStaticStackArray<CThrowDescription> pp_atdThrowDescs;
  CCharacterMounts *pp_hcmGenericMounts = nullptr;  // owned, or null
  CFoeAssigning pp_faaFoeAssigning;
  CStaticStackArray<CMountedTool> pp_amtMountedTools;
  CStaticStackArray<IDENT> pp_aiShownAttachments;
  Ptr<CResource> pp_pnmdOrvantaMessage;

  CPuppetParams() = default;
  CPuppetParams(const CPuppetParams &) = delete;
  CPuppetParams &operator=(const CPuppetParams &) = delete;
  ~CPuppetParams() override;

  CDataType *mdGetDataType(void) const override;
  // After a read: a material-effect stretch below 0 becomes the body's
  // stretch; values outside their types take their defaults.
  void mdPostRead(void);

  // The stretch of material hit effects of that type: the custom entry of
  // the type when there is one, else the general one.
  FLOAT GetMaterialEffectStretch(const IDENT &idMaterialEffectType) const;
};
