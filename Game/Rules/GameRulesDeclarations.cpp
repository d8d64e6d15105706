#include "Game/Rules/ChapterInfoEntity.h"
#include "Game/Rules/GlobalGameParams.h"
#include "Game/Puppet/PuppetEntity.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
CGlobalGameParams *ggp_pggpCurrent = nullptr;
}

CGlobalGameParams *ggpGetGlobalGameParams(void) { return ggp_pggpCurrent; }
void ggpSetGlobalGameParams(CGlobalGameParams *pggp) { ggp_pggpCurrent = pggp; }

CDataType *CGlobalGameParams::mdGetDataType(void) const { return mdTypeOf<CGlobalGameParams>(); }
CDataType *CChapterInfoEntity::mdGetDataType(void) const { return mdTypeOf<CChapterInfoEntity>(); }
CDataType *CPuppetEntity::mdGetDataType(void) const { return mdTypeOf<CPuppetEntity>(); }

static constexpr SDeclMember _admGlobalGameParams[] = {
  MD_MEMBER(CGlobalGameParams, ggp_fDamageToKineticEnergyConversionFactor, "FLOAT")
    .Display("Damage to kinetic energy conversion factor"),
  MD_MEMBER(CGlobalGameParams, ggp_fDamageKineticEnergyUpRatio, "FLOAT").Display("Damage kinetic energy up ratio"),
  MD_MEMBER(CGlobalGameParams, gpp_bAllowMacroVariableAutoRemoval, "BOOL").Display("Allow macro variable auto removal"),
};
static constexpr SDeclRecord _adrGameRules[] = {
  mdStruct<CGlobalGameParams>("CGlobalGameParams").Base("CObject").Members(_admGlobalGameParams),
  mdStruct<CChapterInfoEntity>("CChapterInfoEntity").Base("SBaseEntity"),
  mdStruct<CPuppetEntity>("CPuppetEntity").Base("SBaseEntity"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Rules/GameRules", _adrGameRules);
