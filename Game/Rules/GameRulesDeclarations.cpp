#include "Game/Rules/GlobalGameParams.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
CGlobalGameParams *ggp_pggpCurrent = nullptr;
}

CGlobalGameParams *ggpGetGlobalGameParams(void) { return ggp_pggpCurrent; }
void ggpSetGlobalGameParams(CGlobalGameParams *pggp) { ggp_pggpCurrent = pggp; }

CDataType *CGlobalGameParams::mdGetDataType(void) const { return mdTypeOf<CGlobalGameParams>(); }

static constexpr SDeclMember _admGlobalGameParams[] = {
  MD_MEMBER(CGlobalGameParams, ggp_fDamageToKineticEnergyConversionFactor, "FLOAT")
    .Display("Damage to kinetic energy conversion factor").Alias("1"),
  MD_MEMBER(CGlobalGameParams, ggp_fDamageKineticEnergyUpRatio, "FLOAT").Display("Damage kinetic energy up ratio")
    .Alias("2"),
};
static constexpr SDeclRecord _adrGameRules[] = {
  mdStruct<CGlobalGameParams>("CGlobalGameParams").Base("CResource").Members(_admGlobalGameParams),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Rules/GameRules", _adrGameRules);
