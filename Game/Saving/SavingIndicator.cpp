/*
 * Follows one saving from Begin() through its prepare and create jobs and derives from it what the
 * screen shows. PollJobs() records when each job ends, and the two fade envelopes turn those times
 * into opacities. TIME_NEVER as the start means that nothing is showing.
 */
#include "Game/Saving/SavingIndicator.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/GameData/SavedGameJobs.h"

CSavingIndicator::CSavingIndicator() { si_aiActivity.SetTexture(strSkipFileNameMarker(SI_ACTIVITY_INDICATOR_TEXTURE)); }

BOOL CSavingIndicator::IsBusy(void) const {
  // A create job that is held back for later counts as busy too, although it is not pending yet.
  return sr_jidPrepare.IsPending() || sr_jidCreate.IsPending() || sr_pcsgjWaiting != nullptr;
}

void CSavingIndicator::Begin(const SSavingOptions &so) {
  si_tmStart = timGetRealTime();
  si_tmPrepareDone = TIME_NEVER;
  si_tmStoreDone = TIME_NEVER;
  si_aiActivity.Restart();
  si_soOptions = so;
}

BOOL CSavingIndicator::PollJobs(void) {
  if (sr_jidPrepare.IsPending()) {
    CGameDataJobResult<CPrepareSavedGameJob> res(sr_jidPrepare);
    // While the preparation has no result, the create job is not looked at.
    if (res.Get() == nullptr) return TRUE;
    si_tmPrepareDone = timGetRealTime();
  }
  BOOL bSaved = FALSE;
  if (sr_jidCreate.IsPending() && gdjTakeSaveResult(sr_jidCreate, bSaved)) {
    // Set on failure as well, since the message fades out only once this time is known.
    si_tmStoreDone = timGetRealTime();
    if (bSaved) {
      conLog("Save game created in %1 seconds.\n", fmtOption(timToSeconds(si_tmStoreDone - si_tmStart), ".2f"));
    } else {
      conError("Failed to create saved game.\n");
    }
  }
  return FALSE;
}

BOOL CSavingIndicator::FadesIn(void) const {
  return si_soOptions.so_bFadeIn && si_soOptions.so_bFadeInToo && si_soOptions.so_bShowIndicator;
}

void CSavingIndicator::GetOpacities(FLOAT &fMessage, FLOAT &fDimming) {
  fMessage = 0.0f;
  fDimming = 0.0f;
  if (si_tmStart == TIME_NEVER) return;
  const Time tmNow = timGetRealTime();
  BOOL bMessageDone = FALSE, bDimmingDone = FALSE;
  fMessage = si_feMessage.Evaluate(tmNow, si_tmStart, si_tmStoreDone, FadesIn(), bMessageDone);
  // The dimming ends with the preparation, the message only with the stored file.
  fDimming = si_feDimming.Evaluate(tmNow, si_tmStart, si_tmPrepareDone, FadesIn(), bDimmingDone);
  // Zeroed after Evaluate(), whose done flag is needed below even without dimming.
  if (!si_soOptions.so_bDimming) fDimming = 0.0f;
  if (bMessageDone && bDimmingDone) {
    si_tmStart = TIME_NEVER;
    si_tmPrepareDone = TIME_NEVER;
    si_tmStoreDone = TIME_NEVER;
  }
}

BOOL CSavingIndicator::IsStillShowing(void) const {
  if (si_tmStart == TIME_NEVER) return FALSE;
  BOOL bDone = FALSE;
  // Only the dimming counts here, so the answer can be FALSE while the message still shows.
  si_feDimming.Evaluate(timGetRealTime(), si_tmStart, si_tmPrepareDone, FadesIn(), bDone);
  return !bDone;
}

BOOL CSavingIndicator::IsActive(void) const { return si_tmStart != TIME_NEVER && si_soOptions.so_bShowIndicator; }
