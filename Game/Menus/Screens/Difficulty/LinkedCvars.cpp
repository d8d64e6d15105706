#include "Game/Menus/Screens/Difficulty/LinkedCvars.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include "Engine/Base/Log/CodeGuard.h"

void menResetLinkedCvars(CMenuScreen *pms) {
  if (CODEGUARD_CHECK(pms == nullptr)) return;
  if (pms->ms_pwidRoot == nullptr) return;
  // A work list of the widgets still to visit, parents before children;
  // the hidden rows are in the tree as well.
  CStaticStackArray<CWidget *> apwidPending;
  apwidPending.Push() = pms->ms_pwidRoot;
  for (INDEX iNext = 0; iNext < apwidPending.Count(); iNext++) {
    CWidget *pwid = apwidPending[iNext];
    if (pwid->wid_pwclCvarLink != nullptr) pwid->wid_pwclCvarLink->ResetToDefault();
    for (INDEX i = 0; i < pwid->wid_cwidWidgets.Count(); i++) apwidPending.Push() = pwid->wid_cwidWidgets[i];
  }
}
