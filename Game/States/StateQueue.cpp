/*
 * Runs one state at a time: Step takes the first waiting state, starts and activates it, steps it
 * on later calls, and hands it to FinishCurrent once its Step returns FALSE. Two flags on the
 * state record how far it has come, so one that Push set aside is activated again without a second
 * Start. Start, Step and End may themselves change the queue, which is why the current pointer is
 * compared again after them.
 */
#include "Game/States/StateQueue.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Reflection/Declare/Declare.h"

// Stays set while a suspended state waits in the list. Step skips Start because of it, and
// RemoveQueued refuses the state.
#define JSF_STARTED 1UL
#define JSF_ACTIVE  2UL

CProjectInstance *CJorrState::GetProjectInstance(void) const {
  return js_pjsqOwner != nullptr ? js_pjsqOwner->ssq_pspiOwner : nullptr;
}

CJorrStateQueue::~CJorrStateQueue() { Clear(); }

INDEX CJorrStateQueue::Append(CJorrState *pjs) {
  if (CODEGUARD_CHECK(pjs == nullptr)) return ssq_cssQueue.Count();
  pjs->js_pjsqOwner = this;
  ssq_cssQueue.Push() = pjs;
  return ssq_cssQueue.Count();
}

void CJorrStateQueue::Push(CJorrState *pjs) {
  if (CODEGUARD_CHECK(pjs == nullptr)) return;
  CJorrState *pjsCurrent = ssq_pssCurrent;
  if (pjsCurrent == nullptr) {
    Append(pjs);
    return;
  }
  pjsCurrent->Suspend();
  pjsCurrent->js_ulFlags &= ~JSF_ACTIVE;
  ssq_pssCurrent = nullptr;
  pjs->js_pjsqOwner = this;
  // The new state first, the interrupted one right behind it.
  const INDEX ctWaiting = ssq_cssQueue.Count();
  // Two slots are added at the end and the waiting states move up by two, last one first, so that
  // no pointer is overwritten before it is moved. With A and B waiting, C current and N pushed,
  // the list becomes N, C, A, B.
  ssq_cssQueue.Push();
  ssq_cssQueue.Push();
  for (INDEX i = ctWaiting - 1; i >= 0; i--) ssq_cssQueue[i + 2] = ssq_cssQueue[i];
  ssq_cssQueue[0] = pjs;
  ssq_cssQueue[1] = pjsCurrent;
}

static void MakeOwnerCurrent(CJorrStateQueue &jsq) {
  if (jsq.ssq_pspiOwner != nullptr) jsq.ssq_pspiOwner->MakeCurrent();
}

BOOL CJorrStateQueue::Step(BOOL *pbFrameResult) {
  if (ssq_pssCurrent != nullptr) {
    MakeOwnerCurrent(*this);
    CJorrState *pjs = ssq_pssCurrent;
    const BOOL bStay = pjs->Step();
    // The step may have emptied the queue.
    if (ssq_pssCurrent == nullptr) return FALSE;
    if (bStay) {
      if (pbFrameResult != nullptr) *pbFrameResult = ssq_pssCurrent->GetFrameResult();
      return TRUE;
    }
    FinishCurrent();
    return FALSE;
  }
  if (ssq_cssQueue.Count() == 0) return FALSE;
  MakeOwnerCurrent(*this);
  CJorrState *pjs = ssq_cssQueue[0];
  ssq_cssQueue.RemoveAtKeepOrder(0);
  ssq_pssCurrent = pjs;
  if (!(pjs->js_ulFlags & JSF_STARTED)) {
    pjs->js_ulFlags |= JSF_STARTED;
    // Start may append states or clear the queue: the state is found again.
    const BOOL bStarted = pjs->Start();
    if (!bStarted) {
      if (ssq_pssCurrent == pjs) ssq_pssCurrent = nullptr;
      pjs->js_ulFlags &= ~JSF_STARTED;
      delete pjs;
      return FALSE;
    }
    // Start may have pushed another state in front. This one then waits behind it with JSF_STARTED
    // set and is activated when its turn comes.
    if (ssq_pssCurrent != pjs) return FALSE;
  }
  pjs->js_ulFlags |= JSF_ACTIVE;
  pjs->Activate();
  // FALSE makes ProcessFrame call Step again, so the state gets its first Step in the same frame
  // unless the cap is reached.
  return FALSE;
}

BOOL CJorrStateQueue::ProcessFrame(BOOL *pbFrameResult) {
  if (pbFrameResult != nullptr) *pbFrameResult = FALSE;
  // Starting and finishing take one pass each, so 256 passes get through 128 states that are done
  // in their first Step.
  for (INDEX ctChanges = 0; ctChanges < JSQ_MAX_CHANGES_PER_FRAME; ctChanges++) {
    if (ssq_pssCurrent == nullptr && ssq_cssQueue.Count() == 0) return FALSE;
    if (Step(pbFrameResult)) return TRUE;
  }
  return FALSE;
}

void CJorrStateQueue::FinishCurrent(void) {
  CJorrState *pjs = ssq_pssCurrent;
  if (pjs == nullptr) return;
  // Asked now, because the state is already deleted when the level is used below.
  const INDEX iRelease = pjs->GetReleaseLevel();
  pjs->Suspend();
  pjs->js_ulFlags &= ~JSF_ACTIVE;
  pjs->End();
  pjs->js_ulFlags &= ~JSF_STARTED;
  // End may have put another state in place: only this one goes.
  if (ssq_pssCurrent == pjs) ssq_pssCurrent = nullptr;
  delete pjs;
  // After the deletion, so the state's own references are gone too.
  if (iRelease == JSRL_TRIVIAL) {
    resFreeUnusedStockTrivial();
  } else if (iRelease == JSRL_FULL) {
    resFreeUnusedStock();
  }
}

CJorrState *CJorrStateQueue::GetNextQueued(const CJorrState *pjs) const {
  if (ssq_cssQueue.Count() == 0) return nullptr;
  if (pjs == nullptr || pjs == ssq_pssCurrent) return ssq_cssQueue[0];
  // Stops one before the end: the last state has nothing behind it and gives null, as does a state
  // that is not in the list.
  for (INDEX i = 0; i < ssq_cssQueue.Count() - 1; i++) {
    if (ssq_cssQueue[i] == pjs) return ssq_cssQueue[i + 1];
  }
  return nullptr;
}

BOOL CJorrStateQueue::RemoveQueued(CJorrState *pjs) {
  // Found first: a pointer that is not in the list is never read.
  for (INDEX i = 0; i < ssq_cssQueue.Count(); i++) {
    if (ssq_cssQueue[i] != pjs) continue;
    // A state set aside by Push still has its End to come, so it must not be deleted from here.
    if (pjs->js_ulFlags & (JSF_STARTED | JSF_ACTIVE)) return FALSE;
    ssq_cssQueue.RemoveAtKeepOrder(i);
    delete pjs;
    return TRUE;
  }
  return FALSE;
}

BOOL CJorrStateQueue::AllowsInputCapture(void) const {
  return ssq_pssCurrent == nullptr || ssq_pssCurrent->AllowsInputCapture();
}

void CJorrStateQueue::Clear(void) {
  FinishCurrent();
  // The waiting states never ran their End; they go first to last.
  while (ssq_cssQueue.Count() > 0) {
    CJorrState *pjs = ssq_cssQueue[0];
    ssq_cssQueue.RemoveAtKeepOrder(0);
    delete pjs;
  }
}

CDataType *CJorrState::mdGetDataType(void) const { return mdTypeOf<CJorrState>(); }

static constexpr SDeclRecord _adrStateQueue[] = {
  mdStruct<CJorrState>("CJorrState"),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/States/StateQueue", _adrStateQueue);
