/*
 * Links the state and a saving record in both directions and uses the link once: Start cuts it and
 * queues the record's create job. Start returns FALSE in every case, so the queue deletes the
 * state without a Step or an End.
 */
#include "Game/States/StorePreparedSavedGameState.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Files/GameData/SavedGameWriting.h"
#include "Engine/Reflection/Declare/Declare.h"

CStorePreparedSavedGameState::CStorePreparedSavedGameState(CSavingRecord &sr) : spsgs_psr(&sr) {
  // A record points at one state at a time, so the earlier one lets go first.
  if (sr.sr_pspsgsQueued != nullptr) sr.sr_pspsgsQueued->DetachRecord();
  sr.sr_pspsgsQueued = this;
}

CStorePreparedSavedGameState::~CStorePreparedSavedGameState() { DetachRecord(); }

void CStorePreparedSavedGameState::DetachRecord(void) {
  if (spsgs_psr == nullptr) return;
  if (spsgs_psr->sr_pspsgsQueued == this) spsgs_psr->sr_pspsgsQueued = nullptr;
  spsgs_psr = nullptr;
}

BOOL CStorePreparedSavedGameState::Start(void) {
  CProjectInstance *ppi = GetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr || spsgs_psr == nullptr || spsgs_psr->sr_pcsgjWaiting == nullptr)) {
    return FALSE;
  }
  // The reference is taken before DetachRecord, which sets the pointer to null.
  CSavingRecord &sr = *spsgs_psr;
  DetachRecord();
  svgQueueDeferredCreateJob(sr);
  if (&sr == &ppi->pi_siSaving) ppi->pi_siSaving.si_soOptions.so_bShowIndicator = TRUE;
  return FALSE;
}

CDataType *CStorePreparedSavedGameState::mdGetDataType(void) const { return mdTypeOf<CStorePreparedSavedGameState>(); }

static constexpr SDeclRecord _adrStorePreparedSavedGameState[] = {
  mdStruct<CStorePreparedSavedGameState>("CStorePreparedSavedGameState").Base("CJorrState"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/States/StorePreparedSavedGameState", _adrStorePreparedSavedGameState);
