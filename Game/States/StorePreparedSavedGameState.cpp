#include "Game/States/StorePreparedSavedGameState.h"
#include "Engine/Files/GameData/SavedGameWriting.h"
#include "Engine/Reflection/Declare/Declare.h"

CStorePreparedSavedGameState::CStorePreparedSavedGameState(CSavingRecord &sr) : spsgs_psr(&sr) {
  if (sr.sr_pspsgsQueued != nullptr) sr.sr_pspsgsQueued->DetachRecord();
  sr.sr_pspsgsQueued = this;
}

CStorePreparedSavedGameState::~CStorePreparedSavedGameState() { DetachRecord(); }

void CStorePreparedSavedGameState::DetachRecord(void) {
  if (spsgs_psr == nullptr) return;
  if (spsgs_psr->sr_pspsgsQueued == this) spsgs_psr->sr_pspsgsQueued = nullptr;
  spsgs_psr = nullptr;
}

BOOL CStorePreparedSavedGameState::Step(void) {
  if (spsgs_psr == nullptr) return FALSE;
  // The prepare job is listed until its requester takes it; an identifier no
  // longer listed counts as done.
  if (!gdmIsJobDone(spsgs_psr->sr_jidPrepare.gdjid_ulJobID)) return TRUE;
  svgQueueDeferredCreateJob(*spsgs_psr);
  DetachRecord();
  return FALSE;
}

CDataType *CStorePreparedSavedGameState::mdGetDataType(void) const { return mdTypeOf<CStorePreparedSavedGameState>(); }

static constexpr SDeclRecord _adrStorePreparedSavedGameState[] = {
  mdStruct<CStorePreparedSavedGameState>("CStorePreparedSavedGameState").Base("CJorrState"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/States/StorePreparedSavedGameState", _adrStorePreparedSavedGameState);
