// Whether a save is still being written, and the please-wait popup shown
// while it is.
#include "Game/Project/ProjectGame.h"
#include "Game/Menus/MenuFramework.h"
#include "Engine/Core/Translation/Translation.h"

BOOL prjIsSavingInProgress(CProjectGame *ppg) {
  if (ppg == nullptr) return FALSE;
  return ppg->pg_slSaveJob != -1 || ppg->pg_slSaveJob2 != -1 || ppg->pg_ctPendingSaves != 0;
}

BOOL prjIsSaveFinished(void) { return !prjIsSavingInProgress(prjGetCurrentGame()); }

BOOL prjShowSavingInProgress(void) {
  if (!prjIsSavingInProgress(prjGetCurrentGame())) return FALSE;
  CMenuFramework *pmf = menGetFramework();
  if (pmf != nullptr) {
    pmf->OpenPopup(new CPopupMenuPleaseWait2("SaveInProgress", strTranslate("RORUMenu.SavingInProgress="), -1.0f,
                                             prjIsSaveFinished));
  }
  return TRUE;
}
