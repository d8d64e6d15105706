/*
 * Stably sorts commands by instancing key and walks the runs of equal keys; longer runs go to the
 * callback, whose group is submitted in place of its members.
 */
#include "Engine/Rendering/RenCmds/Objects/InstanceRuns.h"
#include "Engine/Rendering/RenCmds/Commands/RenCmd.h"
#include <algorithm>

void renSubmitInInstanceRuns(CStaticStackArray<CRenCmd *> &aprc, FMakeInstanceGroup pfMake, void *pvUser,
                             INDEX &ctGroups, INDEX &ctInstanced) {
  ctGroups = ctInstanced = 0;
  const INDEX ct = aprc.Count();
  if (ct == 0) return;
  // Stable: commands of key 0 keep their collection order.
  std::stable_sort(&aprc[0], &aprc[0] + ct,
                   [](const CRenCmd *prcA, const CRenCmd *prcB) { return prcA->rc_ulKind < prcB->rc_ulKind; });
  for (INDEX iFirst = 0; iFirst < ct;) {
    INDEX iEnd = iFirst + 1;
    const ULONG ulKey = aprc[iFirst]->rc_ulKind;
    // Key 0 never forms a run longer than one. Keys 0, 0, 7, 7, 7 give two single submits and one
    // group, with ctGroups 1 and ctInstanced 3.
    if (ulKey != 0) {
      while (iEnd < ct && aprc[iEnd]->rc_ulKind == ulKey) iEnd++;
    }
    const INDEX ctRun = iEnd - iFirst;
    if (ctRun == 1 || pfMake == nullptr) {
      for (INDEX i = iFirst; i < iEnd; i++) aprc[i]->Submit();
    } else {
      renSortRenCmds(&aprc[iFirst], ctRun);
      CRenCmd *prcGroup = pfMake(&aprc[iFirst], ctRun, pvUser);
      if (prcGroup != nullptr) {
        prcGroup->Submit();
        ctGroups++;
        ctInstanced += ctRun;
      }
    }
    iFirst = iEnd;
  }
}
