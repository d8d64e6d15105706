/*
 * Carries a save request from the caller to the save jobs in two stages. Queueing appends a state
 * to the project instance's queue; when that state starts, it calls one of the two named saves,
 * and both go through prjStartGameSaving(), which marks the saving indicator and queues the jobs.
 */
#include "Game/Saving/GameSaving.h"
#include "Game/Saving/InitiateGameSavingState.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/States/StorePreparedSavedGameState.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Network/Interfaces/NetworkInterface.h"

void prjQueueGameSaving(const char *strName, BOOL bQuickSave, const SSavingOptions *pso) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  ppi->QueueGameSaving(strName, bQuickSave, pso != nullptr ? *pso : SSavingOptions());
}

void CProjectInstance::QueueGameSaving(const char *strName, BOOL bQuickSave, const SSavingOptions &so) {
  // A null name becomes an empty one before it reaches the state, which builds a string from it.
  pi_jsqStates.Append(new CInitiateGameSavingState(strName != nullptr ? strName : "", bQuickSave, so));
}

void prjStartGameSaving(const SSavingOptions &so, const char *strName, const char *strKind) {
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return;
  CSavingIndicator &si = ppi->pi_siSaving;
  // Checked before Begin(), which would overwrite the times and options of the saving still under
  // way.
  if (si.IsBusy()) {
    conError("Cannot save game when another game is being saved.\n");
    return;
  }
  if (!netIsLocalGame()) {
    conError("Cannot save game in multiplayer.\n");
    return;
  }
  // Begin() comes before the jobs are queued, so the duration logged at the end includes the
  // preparation.
  si.Begin(so);
  svgQueueSaveJobs(si, strName, strKind, so.so_bScreenshot, so.so_bStoreLater);
}

void prjSaveGameAs(const char *strDescription, const SSavingOptions &so) {
  prjStartGameSaving(so, strDescription != nullptr ? strDescription : "", "Save");
}

void prjQuickSave(const char *strDescription, const SSavingOptions &so) {
  prjStartGameSaving(so, strDescription != nullptr ? strDescription : "", "QuickSave");
}

BOOL prjQueueStorePreparedSavedGame(CSavingRecord &sr) {
  CJorrStateQueue *pjsq = prjGetStateQueue();
  if (CODEGUARD_CHECK(pjsq == nullptr)) return FALSE;
  pjsq->Append(new CStorePreparedSavedGameState(sr));
  return TRUE;
}
