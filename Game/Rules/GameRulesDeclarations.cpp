/*
 * Holds the one installed set of global parameters behind a getter and a setter, and declares the
 * class with its two factors to the reflection. The pointer is not owned here, and nothing in
 * these functions locks it.
 */
#include "Game/Rules/GlobalGameParams.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
CGlobalGameParams *ggp_pggpCurrent = nullptr;
}

CGlobalGameParams *ggpGetGlobalGameParams(void) {
  // A reload replaced the parameters: the successor is the installed one
  // from now on. A successor of another kind is no parameters at all.
  CGlobalGameParams *pggp = ggp_pggpCurrent;
  // A record that resolves to itself ends the walk, and the limit of 16 steps ends it even if the
  // successors form a ring.
  for (INDEX iStep = 0; pggp != nullptr && pggp->IsReplaced() && iStep < 16; iStep++) {
    CSmartObject *psoNext = pggp->Resolve();
    if (psoNext == pggp) break;
    pggp = dynamic_cast<CGlobalGameParams *>(psoNext);
  }
  // Storing the result lets the next call start at the successor instead of walking the chain
  // again.
  ggp_pggpCurrent = pggp;
  return pggp;
}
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
