// The reflected declarations of the puppet's parameter resource and its
// records.
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Puppet/CharacterTool.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CPuppetParams::mdGetDataType(void) const { return mdTypeOf<CPuppetParams>(); }
CDataType *CCharacterTool::mdGetDataType(void) const { return mdTypeOf<CCharacterTool>(); }

static constexpr SDeclMember _admPuppetParams[] = {
  MD_MEMBER(CPuppetParams, php_fHealthBarSize, "FLOAT").Display("Health bar size"),
  MD_MEMBER(CPuppetParams, php_fHealthBarCullingDistance, "FLOAT").Display("Health bar culling distance"),
  MD_MEMBER(CPuppetParams, pfx_fMaterialEffectStretch, "FLOAT").Display("Material effects stretch"),
  MD_MEMBER(CPuppetParams, pfx_amesCustomMaterialStretches, mdByIndex(0))
    .Display("Custom material effects stretch override"),
  MD_MEMBER(CPuppetParams, pp_mppMiscPuppetParams, "CMiscPuppetParams").Display("Misc puppet params"),
  MD_MEMBER(CPuppetParams, pp_faaFoeAssigning, "CFoeAssigning").Display("Foe assigning"),
};
static constexpr SDeclEnumEntry _adeeFoeTableInterpreter[] = {
  {FTI_EXCLUDE, "FTI_EXCLUDE", "Can't attack foe table entries"},
  {FTI_INCLUDE, "FTI_INCLUDE", "Can attack foe table entries"},
};
static constexpr SDeclMember _admFoeAssigning[] = {
  MD_MEMBER(CFoeAssigning, fa_ftiFoeTableInterpreter, "FoeTableInterpreter").Display("Foe table interpreter"),
  MD_MEMBER(CFoeAssigning, fa_aidFoeTable, mdByIndex(2)).Display("Foe table"),
};
static constexpr SDeclMember _admMiscPuppetParams[] = {
  MD_MEMBER(CMiscPuppetParams, mpp_slScore, "SLONG").Display("Score"),
  MD_MEMBER(CMiscPuppetParams, mpp_ptxRideIcon, mdByIndex(1)).Display("Ride icon"),
  MD_MEMBER(CMiscPuppetParams, mpp_ptxRideAmmoIcon, mdByIndex(1)).Display("Ride ammo icon"),
  MD_MEMBER(CMiscPuppetParams, mpp_ptxBossIcon, mdByIndex(1)).Display("Boss icon"),
  MD_MEMBER(CMiscPuppetParams, mpp_strBossName, "CString").Display("Boss name"),
  MD_MEMBER(CMiscPuppetParams, mpp_fSniperDamageMultiplier, "FLOAT").Display("Sniper damage multiplier"),
  MD_MEMBER(CMiscPuppetParams, mpp_bCountsAsKill, "BOOL").Display("Counts as kill"),
};
static constexpr SDeclMember _admMaterialEffectStretch[] = {
  MD_MEMBER(CMaterialEffectStretch, mes_idMaterialEffectType, "IDENT").Display("Effect type"),
  MD_MEMBER(CMaterialEffectStretch, mes_fStretch, "FLOAT").Display("Stretch"),
};
static constexpr SDeclRecord _adrPuppetParams[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CMaterialEffectStretch>", "CMaterialEffectStretch"),
  mdSmartPointerType(1, "Ptr<CTexture>", "CTexture"),
  mdStaticStackArrayType(2, "CStaticStackArray<IDENT>", "IDENT"),
  mdEnum<FoeTableInterpreter>("FoeTableInterpreter", _adeeFoeTableInterpreter),
  mdStruct<CFoeAssigning>("CFoeAssigning").Members(_admFoeAssigning),
  mdStruct<CMaterialEffectStretch>("CMaterialEffectStretch").Members(_admMaterialEffectStretch),
  mdStruct<CMiscPuppetParams>("CMiscPuppetParams").Members(_admMiscPuppetParams),
  mdStruct<CPuppetParams>("CPuppetParams").Base("CResource").Members(_admPuppetParams),
  mdStruct<CCharacterTool>("CCharacterTool").Base("CResource"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/PuppetParams", _adrPuppetParams);
