// Whether a save is still being written, and the please-wait popup shown
// while it is.
#include "Game/Project/ProjectGame.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Menus/MenuFramework.h"
#include "Engine/Core/Translation/Translation.h"

// A job of the record that is queued and has not run yet.
static BOOL IsSaveJobRunning(const CGameDataJobID &jid) { return jid.IsPending() && !gdmIsJobDone(jid.gdjid_ulJobID); }

BOOL prjIsSavingInProgress(CProjectInstance *ppi) {
  if (ppi == nullptr) return FALSE;
  const CSavingRecord &sr = ppi->pi_srSaving;
  return IsSaveJobRunning(sr.sr_jidPrepare) || IsSaveJobRunning(sr.sr_jidCreate) || sr.sr_pcsgjWaiting != nullptr;
}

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
