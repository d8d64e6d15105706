#include "Engine/Rendering/RenCmds/Commands/RenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <algorithm>
#include <cmath>

CRenCmd::CRenCmd() {
  SRenderFrame &rf = ren_rfFrame;
  if (rf.rf_faArena.IsInLastAllocation(this)) rf.rf_lrcAll.Push(this);
}

CRenCmd::~CRenCmd() {}

void CRenCmd::Execute(void) {}

static CRenCmdList *ListOfKind(CRenCmd *prc) {
  CViewRenCmd *pvrc = prc->rc_pvrcParent;
  switch (prc->GetListKind()) {
    case RCL_VIEWMAIN: return pvrc != nullptr ? &pvrc->GetMainList() : nullptr;
    case RCL_VIEWSECOND: return pvrc != nullptr ? &pvrc->GetSecondList() : nullptr;
    case RCL_VIEWTHIRD: return pvrc != nullptr ? &pvrc->GetThirdList() : nullptr;
    case RCL_GLOBAL: return &ren_rfFrame.rf_lrcGlobal;
    case RCL_SHADOWBUFFERS: return &ren_rfFrame.rf_lrcShadowBuffers;
    default: return nullptr;
  }
}

void CRenCmd::Submit(void) {
  rc_ulState |= RCS_SUBMITTED;
  CRenCmdList *plrc = ListOfKind(this);
  if (plrc != nullptr) plrc->Push(this);
}

void CRenCmd::MarkSubmitted(void) { rc_ulState |= RCS_SUBMITTED; }

void CRenCmd::Withdraw(void) {
  CRenCmdList *plrc = ListOfKind(this);
  if (plrc == nullptr) return;
  for (INDEX i = 0; i < plrc->Count(); i++) {
    if ((*plrc)[i] == this) {
      plrc->RemoveAtKeepOrder(i);
      return;
    }
  }
}

void CRenCmd::Activate(void) {
  SetListKind(RCL_VIEWMAIN);
  rc_ulState &= ~RCS_SUBMITTED;
  rc_pvrcParent = renGetCurrentViewCmd();
}

void CRenCmd::ActivateGlobal(void) {
  SetListKind(RCL_GLOBAL);
  rc_ulState &= ~RCS_SUBMITTED;
  rc_pvrcParent = nullptr;
}

void CRenCmd::Discard(void) {
  rc_ulState |= RCS_SUBMITTED;
  // Out of the frame's commands, so the end of the frame does not destroy it
  // a second time; the others keep their order.
  CRenCmdList &lrcAll = ren_rfFrame.rf_lrcAll;
  for (INDEX i = lrcAll.Count() - 1; i >= 0; i--) {
    if (lrcAll[i] == this) {
      lrcAll.RemoveAtKeepOrder(i);
      break;
    }
  }
  CFrameArena &fa = ren_rfFrame.rf_faArena;
  const BOOL bLast = fa.fa_pvLast == (void *)this;
  this->~CRenCmd();
  // Only the newest allocation can go back; an older one stays used.
  if (bLast) fa.Free(this);
}

BOOL renRenCmdRunsBefore(const CRenCmd *prcA, const CRenCmd *prcB) {
  const ULONG ulA = prcA->rc_ulSortKey & RCK_ORDERMASK, ulB = prcB->rc_ulSortKey & RCK_ORDERMASK;
  if (ulA != ulB) return ulA < ulB;
  // A distance that is not a number sorts last, so the order stays strict.
  const FLOAT fA = std::isnan(prcA->rc_fDistance) ? 3.4e38f : prcA->rc_fDistance;
  const FLOAT fB = std::isnan(prcB->rc_fDistance) ? 3.4e38f : prcB->rc_fDistance;
  return fA < fB;
}
