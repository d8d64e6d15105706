// The reflected declarations of the records the puppet's parameters list by
// name (attacks, throws, seats, mounts, tools), of its foe table and of the
// light that follows a puppet.
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Puppet/CharacterTool.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareGlueWith.h"
#include <cstddef>

CDataType *CCharacterTool::mdGetDataType(void) const { return mdTypeOf<CCharacterTool>(); }

// The name operation reads the first member as the record's name.
template<class T> consteval auto _NamedGlue(void) {
  return mdGlueWith<T>({{DTOB_GETNAME, &mdOperationOf<&mdGetFirstIdentName<T>>}});
}
static constexpr auto _adoShootBlast = _NamedGlue<CShootBlast>();
static constexpr auto _adoShootingProcess = _NamedGlue<CShootingProcess>();
static constexpr auto _adoMeleeBlast = _NamedGlue<CMeleeBlast>();
static constexpr auto _adoMeleeAttack = _NamedGlue<CMeleeAttack>();
static constexpr auto _adoLeapAttack = _NamedGlue<CLeapAttack>();
static constexpr auto _adoRunOverFoeAttack = _NamedGlue<CRunOverFoeAttack>();
static constexpr auto _adoThrowDescription = _NamedGlue<CThrowDescription>();
static constexpr auto _adoPuppetSeatData = _NamedGlue<CPuppetSeatData>();
static_assert(offsetof(CShootBlast, sb_idName) == 0 && offsetof(CShootingProcess, sp_idName) == 0 &&
              offsetof(CMeleeBlast, mb_idBlast) == 0 && offsetof(CMeleeAttack, ma_idName) == 0 &&
              offsetof(CLeapAttack, la_idName) == 0 && offsetof(CRunOverFoeAttack, rof_idName) == 0 &&
              offsetof(CThrowDescription, td_idName) == 0 && offsetof(CPuppetSeatData, psd_idSeatName) == 0,
              "the name operation reads the first member");

static constexpr SDeclMember _admShootBlast[] = {
  MD_MEMBER(CShootBlast, sb_idName, "IDENT").Display("Name"),
};
static constexpr SDeclMember _admShootingProcess[] = {
  MD_MEMBER(CShootingProcess, sp_idName, "IDENT").Display("Name"),
  MD_MEMBER(CShootingProcess, sp_csbBlasts, mdByIndex(0)).Display("Blasts"),
};
static constexpr SDeclMember _admMeleeBlast[] = {
  MD_MEMBER(CMeleeBlast, mb_idBlast, "IDENT").Display("Blast"),
};
static constexpr SDeclMember _admMeleeAttack[] = {
  MD_MEMBER(CMeleeAttack, ma_idName, "IDENT").Display("Name"),
  MD_MEMBER(CMeleeAttack, ma_cmbMeleeBlasts, mdByIndex(1)).Display("Melee blasts"),
};
static constexpr SDeclMember _admLeapAttack[] = {
  MD_MEMBER(CLeapAttack, la_idName, "IDENT").Display("Name"),
};
static constexpr SDeclMember _admRunOverFoeAttack[] = {
  MD_MEMBER(CRunOverFoeAttack, rof_idName, "IDENT").Display("Name"),
  MD_MEMBER(CRunOverFoeAttack, rof_cmbMeleeBlasts, mdByIndex(1)).Display("Melee blasts"),
};
static constexpr SDeclMember _admPuppetAttack[] = {
  MD_MEMBER(CPuppetAttack, pa_aspShoot, mdByIndex(2)).Display("Shoot"),
  MD_MEMBER(CPuppetAttack, pa_cmaMelee, mdByIndex(3)).Display("Melee"),
  MD_MEMBER(CPuppetAttack, pa_claLeap, mdByIndex(4)).Display("Leap"),
  MD_MEMBER(CPuppetAttack, pa_crofRunOverFoe, mdByIndex(5)).Display("Run over foe"),
};
static constexpr SDeclMember _admThrowDescription[] = {
  MD_MEMBER(CThrowDescription, td_idName, "IDENT").Display("Name"),
};
static constexpr SDeclMember _admPuppetSeatData[] = {
  MD_MEMBER(CPuppetSeatData, psd_idSeatName, "IDENT").Display("Seat name"),
  MD_MEMBER(CPuppetSeatData, psd_idSeatAttachment, "IDENT").Display("Seat attachment"),
  MD_MEMBER(CPuppetSeatData, psd_idRiderMechanism, "IDENT").Display("Rider mechanism"),
};
static constexpr SDeclMember _admCharacterMount[] = {
  MD_MEMBER(CCharacterMount, cm_idSeat, "IDENT").Display("Seat"),
};
static constexpr SDeclMember _admCharacterMounts[] = {
  MD_MEMBER(CCharacterMounts, cm_acmMounts, mdByIndex(6)).Display("Mounts"),
};
static constexpr SDeclMember _admMountedTool[] = {
  MD_MEMBER(CMountedTool, mt_idToolObsolete, "IDENT"),
  MD_MEMBER(CMountedTool, mt_pctTool, mdByIndex(7)).Display("Tool"),
};
static constexpr SDeclMember _admShieldDescription[] = {
  MD_MEMBER(CShieldDescription, sd_idShieldTool, "IDENT").Display("Shield tool"),
  MD_MEMBER(CShieldDescription, sd_idShieldPart, "IDENT").Display("Shield part name"),
};
static constexpr SDeclEnumEntry _adeeForcedModelDestruction[] = {
  {FMD_NONE, "FMD_NONE", "None"},
  {FMD_MODEL_HAS_HEALTH, "FMD_MODEL_HAS_HEALTH", "Model has health"},
  {FMD_MODEL_CAN_BE_DESTROYED, "FMD_MODEL_CAN_BE_DESTROYED", "Model can be destroyed"},
};
static constexpr SDeclEnumEntry _adeeFoeTableInterpreter[] = {
  {FTI_EXCLUDE, "FTI_EXCLUDE", "Can't attack foe table entries"},
  {FTI_INCLUDE, "FTI_INCLUDE", "Can attack foe table entries"},
};
static constexpr SDeclMember _admFoeAssigning[] = {
  MD_MEMBER(CFoeAssigning, fa_ftiFoeTableInterpreter, "FoeTableInterpreter").Display("Foe table interpreter"),
  MD_MEMBER(CFoeAssigning, fa_aidFoeTable, mdByIndex(8)).Display("Foe table"),
};
static constexpr SDeclMember _admPuppetFastLightComponent[] = {
  MD_MEMBER(CPuppetFastLightComponent, pflc_tmLastActive, "Time").Flags(MDF_NOTSAVEDORCOPIED),
};
static constexpr SDeclRecord _adrPuppetParamsRecords[] = {
  mdStaticStackArrayType(0, "CStaticStackArray<CShootBlast>", "CShootBlast"),
  mdStaticStackArrayType(1, "CStaticStackArray<CMeleeBlast>", "CMeleeBlast"),
  mdStaticStackArrayType(2, "CStaticStackArray<CShootingProcess>", "CShootingProcess"),
  mdStaticStackArrayType(3, "CStaticStackArray<CMeleeAttack>", "CMeleeAttack"),
  mdStaticStackArrayType(4, "CStaticStackArray<CLeapAttack>", "CLeapAttack"),
  mdStaticStackArrayType(5, "CStaticStackArray<CRunOverFoeAttack>", "CRunOverFoeAttack"),
  mdStaticStackArrayType(6, "CStaticStackArray<CCharacterMount>", "CCharacterMount"),
  mdSmartPointerType(7, "Ptr<CCharacterTool>", "CCharacterTool"),
  mdStaticStackArrayType(8, "CStaticStackArray<IDENT>", "IDENT"),
  mdStruct<CShootBlast>("CShootBlast").Members(_admShootBlast).Operations(mdListOf(_adoShootBlast)),
  mdStruct<CShootingProcess>("CShootingProcess").Members(_admShootingProcess).Operations(mdListOf(_adoShootingProcess)),
  mdStruct<CMeleeBlast>("CMeleeBlast").Members(_admMeleeBlast).Operations(mdListOf(_adoMeleeBlast)),
  mdStruct<CMeleeAttack>("CMeleeAttack").Members(_admMeleeAttack).Operations(mdListOf(_adoMeleeAttack)),
  mdStruct<CLeapAttack>("CLeapAttack").Members(_admLeapAttack).Operations(mdListOf(_adoLeapAttack)),
  mdStruct<CRunOverFoeAttack>("CRunOverFoeAttack").Members(_admRunOverFoeAttack)
    .Operations(mdListOf(_adoRunOverFoeAttack)),
  mdStruct<CPuppetAttack>("CPuppetAttack").Members(_admPuppetAttack),
  mdStruct<CThrowDescription>("CThrowDescription").Members(_admThrowDescription)
    .Operations(mdListOf(_adoThrowDescription)),
  mdStruct<CPuppetSeatData>("CPuppetSeatData").Members(_admPuppetSeatData).Operations(mdListOf(_adoPuppetSeatData)),
  mdStruct<CCharacterMount>("CCharacterMount").Members(_admCharacterMount),
  mdStruct<CCharacterMounts>("CCharacterMounts").Members(_admCharacterMounts),
  mdStruct<CMountedTool>("CMountedTool").Members(_admMountedTool),
  mdStruct<CShieldDescription>("CShieldDescription").Members(_admShieldDescription),
  mdEnum<FoeTableInterpreter>("FoeTableInterpreter", _adeeFoeTableInterpreter),
  mdEnum<ForcedModelDestruction>("ForcedModelDestruction", _adeeForcedModelDestruction),
  mdStruct<CFoeAssigning>("CFoeAssigning").Members(_admFoeAssigning),
  mdStruct<CPuppetFastLightComponent>("CPuppetFastLightComponent").Members(_admPuppetFastLightComponent),
  mdStruct<CCharacterTool>("CCharacterTool").Base("CResource"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Puppet/PuppetParamsRecords", _adrPuppetParamsRecords);
