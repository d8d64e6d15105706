#include "Game/Rules/GlobalGameParams.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Game/Puppet/Animation/PuppetAnimationDeclarations.h"

namespace {
CGlobalGameParams *ggp_pggpCurrent = nullptr;
}

CGlobalGameParams *ggpGetGlobalGameParams(void) { return ggp_pggpCurrent; }
void ggpSetGlobalGameParams(CGlobalGameParams *pggp) { ggp_pggpCurrent = pggp; }

CDataType *CGlobalGameParams::mdGetDataType(void) const { return mdTypeOf<CGlobalGameParams>(); }
CDataType *CPuppetEntity::mdGetDataType(void) const { return mdTypeOf<CPuppetEntity>(); }

static constexpr SDeclMember _admGlobalGameParams[] = {
  MD_MEMBER(CGlobalGameParams, ggp_fDamageToKineticEnergyConversionFactor, "FLOAT")
    .Display("Damage to kinetic energy conversion factor").Alias("1"),
  MD_MEMBER(CGlobalGameParams, ggp_fDamageKineticEnergyUpRatio, "FLOAT").Display("Damage kinetic energy up ratio")
    .Alias("2"),
};
static constexpr SDeclMember _admPuppetEntity[] = {
  MD_MEMBER(CPuppetEntity, en_pnfNetFlags, "PuppetFlags"),
  MD_MEMBER(CPuppetEntity, pu_iHealth, "INDEX").Display("Health"),
  MD_MEMBER(CPuppetEntity, pu_iMaxHealth, "INDEX").Display("Max health"),
  MD_MEMBER(CPuppetEntity, en_pppPuppetParams, mdByIndex(0)).Display("Puppet params"),
  MD_MEMBER(CPuppetEntity, en_dmtDeathDamageType, "EDamageType").Display("Death damage type"),
  MD_MEMBER(CPuppetEntity, en_henBrain, "Handle<CEntity>"),
  MD_MEMBER(CPuppetEntity, en_slFrags, "SLONG"),
  MD_MEMBER(CPuppetEntity, en_baAlignment, "EBrainAligment"),
  MD_MEMBER(CPuppetEntity, en_tsCurrentThreatSensitivity, "EThreatSensitivity"),
  MD_MEMBER(CPuppetEntity, en_idPuppet, "IDENT"),
  MD_MEMBER(CPuppetEntity, en_bCanAttackOwnAligment, "BOOL"),
};
static constexpr SDeclTypeLink _adtlPuppetMethods[] = {
  // Animation, sound and appearance.
  PUPPET_ANIMATION_METHOD_LINKS,
};
static constexpr SDeclRecord _adrGameRules[] = {
  mdSmartPointerType(0, "Ptr<CPuppetParams>", "CPuppetParams"),
  PUPPET_ANIMATION_METHOD_RECORDS,
  mdStruct<CGlobalGameParams>("CGlobalGameParams").Base("CResource").Members(_admGlobalGameParams),
  mdStruct<CPuppetEntity>("CPuppetEntity").Base("SBaseEntity").Members(_admPuppetEntity).Methods(_adtlPuppetMethods),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Rules/GameRules", _adrGameRules);
