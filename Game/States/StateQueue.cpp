#include "Game/States/StateQueue.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Base/Log/CodeGuard.h"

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
  ssq_cssQueue.Push();
  ssq_cssQueue.Push();
  for (INDEX i = ctWaiting - 1; i >= 0; i--) ssq_cssQueue[i + 2] = ssq_cssQueue[i];
  ssq_cssQueue[0] = pjs;
  ssq_cssQueue[1] = pjsCurrent;
}

static void MakeOwnerCurrent(CJorrStateQueue &jsq) {
  if (jsq.ssq_pspiOwner != nullptr) jsq.ssq_pspiOwner->MakeCurrent();
}

BOOL CJorrStateQueue::Step(void) {
  if (ssq_pssCurrent != nullptr) {
    MakeOwnerCurrent(*this);
    CJorrState *pjs = ssq_pssCurrent;
    const BOOL bStay = pjs->Step();
    if (ssq_pssCurrent == nullptr) return FALSE;
    if (bStay) return TRUE;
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
      delete pjs;
      return FALSE;
    }
    if (ssq_pssCurrent != pjs) return FALSE;
  }
  pjs->js_ulFlags |= JSF_ACTIVE;
  pjs->Activate();
  return FALSE;
}

BOOL CJorrStateQueue::ProcessFrame(void) {
  while (ssq_pssCurrent != nullptr || ssq_cssQueue.Count() > 0) {
    if (Step()) return TRUE;
  }
  return FALSE;
}

void CJorrStateQueue::FinishCurrent(void) {
  CJorrState *pjs = ssq_pssCurrent;
  if (pjs == nullptr) return;
  ssq_pssCurrent = nullptr;
  pjs->Suspend();
  pjs->js_ulFlags &= ~JSF_ACTIVE;
  pjs->End();
  pjs->js_ulFlags &= ~JSF_STARTED;
  delete pjs;
}

BOOL CJorrStateQueue::AllowsInputCapture(void) const {
  return ssq_pssCurrent == nullptr || ssq_pssCurrent->AllowsInputCapture();
}

void CJorrStateQueue::Clear(void) {
  FinishCurrent();
  while (ssq_cssQueue.Count() > 0) delete ssq_cssQueue.Pop();
}
