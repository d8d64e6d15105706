// Whether a save is still being written, and the please-wait popup shown
// while it is.
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/MenuFramework.h"
#include "Engine/Core/Translation/Translation.h"

BOOL prjIsSavingInProgress(CProjectInstance *ppi) { return ppi != nullptr && ppi->pi_siSaving.IsBusy(); }

BOOL prjIsSaveFinished(void) { return !prjIsSavingInProgress(prjGetProjectInstance()); }

BOOL prjShowSavingInProgress(void) {
  if (!prjIsSavingInProgress(prjGetProjectInstance())) return FALSE;
  CMenuFramework *pmf = menGetFramework();
  if (pmf != nullptr) {
    pmf->OpenPopup(new CPopupMenuPleaseWait2("SaveInProgress", strTranslate("RORUMenu.SavingInProgress="), -1.0f,
                                             prjIsSaveFinished));
  }
  return TRUE;
}
