// Whether a save is still being written, and the please-wait popup shown
// while it is.
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/Screens/Start/Returning.h"

BOOL prjIsSavingInProgress(CProjectInstance *ppi) { return ppi != nullptr && ppi->pi_siSaving.IsBusy(); }

BOOL prjIsSaveFinished(void) { return !prjIsSavingInProgress(prjGetProjectInstance()); }

static EProgressFuncResult PollSaveFinished(void) { return prjIsSaveFinished() ? PFR_SUCCESS : PFR_RUNNING; }

BOOL prjShowSavingInProgress(void) {
  if (!prjIsSavingInProgress(prjGetProjectInstance())) return FALSE;
  menShowPleaseWaitUntil("SaveInProgress", "RORUMenu.SavingInProgress=", PollSaveFinished);
  return TRUE;
}
