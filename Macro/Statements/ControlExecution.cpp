// What the steering statements do when a macro thread runs them. They
// complete at once when executed and do their work when the thread moves
// on: Proceed on arrival, OnChildFinished when one of their blocks ended.

#include "Macro/Statements/ControlStatements.h"
#include "Macro/Statements/MacroStatementBlock.h"
#include "Macro/Expressions/ObjectExpressions.h"
#include "Macro/Program/MacroFunction.h"
#include "Macro/Runtime/MacroInterpreter.h"
#include "Macro/Runtime/MacroContext.h"
#include "Macro/Runtime/MacroStepNesting.h"

// The condition exists and holds.
static BOOL Holds(CBoolMacroExpression *pbme) { return pbme != nullptr && pbme->Evaluate(); }

// Evaluates a value for its effect only.
static void EvaluateAndDrop(CObjectExpression *poe) { macEvaluateObject(poe); }

// ---- Block

static INDEX NextStatementIndex(CMacroStatementBlock *pmsb, INDEX iAfter) {
  for (INDEX i = iAfter + 1; i < pmsb->mp_cStatements.Count(); i++) {
    if (pmsb->mp_cStatements[i] != nullptr) return i;
  }
  return -1;
}

BOOL CMacroStatementBlock::Execute(BOOL) {
  const INDEX iFirst = NextStatementIndex(this, -1);
  if (iFirst < 0) return TRUE;
  CMacroStatement *pms = mp_cStatements[iFirst];
  macMakeStatementCurrent(pms);
  return pms->Execute(TRUE);
}

BOOL CMacroStatementBlock::OnChildFinished(void) {
  CMacroThread *pmt = macGetCurrentThread();
  const INDEX iCurrent = pmt != nullptr ? mp_cStatements.IndexOf(pmt->GetCurrentStatement()) : -1;
  const INDEX iNext = iCurrent >= 0 ? NextStatementIndex(this, iCurrent) : -1;
  if (iNext >= 0) {
    macEnterStatement(mp_cStatements[iNext]);
    return TRUE;
  }
  macSetCurrentStatementDirectly(this);
  return Proceed();
}

void CMacroStatementBlock::OnEnter(void) {
  for (INDEX i = 0; i < mp_cOnHandlers.Count(); i++) {
    COnHandler *poh = mp_cOnHandlers[i];
    if (poh != nullptr && poh->oh_pbmeExpression != nullptr) poh->oh_pbmeExpression->Begin();
  }
  const INDEX iFirst = NextStatementIndex(this, -1);
  if (iFirst >= 0) mp_cStatements[iFirst]->OnEnter();
}

void CMacroStatementBlock::OnLeave(void) {
  for (INDEX i = 0; i < mp_cOnHandlers.Count(); i++) {
    COnHandler *poh = mp_cOnHandlers[i];
    if (poh != nullptr && poh->oh_pbmeExpression != nullptr) poh->oh_pbmeExpression->End();
  }
}

void CMacroStatementBlock::OnTick(void) {
  CMacroThread *pmt = macGetCurrentThread();
  CMacroInterpreterImp *pmii = macGetCurrentInterpreterImp();
  if (pmt == nullptr || pmii == nullptr) return;
  for (INDEX i = 0; i < mp_cOnHandlers.Count(); i++) {
    // Without room for its thread in this step a handler is looked at again
    // on the next tick, its condition still unused.
    if (!pmii->HasRoomForThreads(1)) return;
    COnHandler *poh = mp_cOnHandlers[i];
    if (poh == nullptr || !Holds(poh->oh_pbmeExpression)) continue;
    pmii->StartThread(macGetRunningProgram(), poh->oh_pmsStatementBlock, pmt->mt_vntThis, FALSE);
  }
}

// ---- If

BOOL CMacroStatementIf::Proceed(void) {
  BOOL bHadCondition = FALSE;
  for (INDEX i = 0; i < if_cifcClauses.Count(); i++) {
    CMacroStatementIfClause *pifc = if_cifcClauses[i];
    if (pifc == nullptr || pifc->ifc_pbmeCondition == nullptr) continue;
    bHadCondition = TRUE;
    if (!pifc->ifc_pbmeCondition->Evaluate()) continue;
    // A clause that holds but has no block (older data) goes on after
    // the If, as a missing block does everywhere else.
    if (pifc->ifc_pmsStatementBlock == nullptr) return CMacroStatement::Proceed();
    macEnterStatement(pifc->ifc_pmsStatementBlock);
    return TRUE;
  }
  if (bHadCondition && if_pifcElseClause != nullptr && if_pifcElseClause->ifc_pmsStatementBlock != nullptr) {
    macEnterStatement(if_pifcElseClause->ifc_pmsStatementBlock);
    return TRUE;
  }
  return CMacroStatement::Proceed();
}

BOOL CMacroStatementIf::OnChildFinished(void) {
  macSetCurrentStatementDirectly(this);
  return CMacroStatement::Proceed();
}

void CMacroStatementIf::OnEnter(void) {
  if (if_pbmeCondition != nullptr) if_pbmeCondition->Begin();
}

void CMacroStatementIf::OnLeave(void) {
  if (if_pbmeCondition != nullptr) if_pbmeCondition->End();
}

// ---- For

// Into the block when there is one and the condition holds; else on after
// the loop.
static BOOL LoopOrLeave(CMacroStatement *pmsLoop, CMacroStatementBlock *pmsb, CBoolMacroExpression *pbmeCondition) {
  if (pmsb != nullptr && Holds(pbmeCondition)) {
    macSetCurrentStatementDirectly(pmsb);
    return TRUE;
  }
  macSetCurrentStatementDirectly(pmsLoop);
  return pmsLoop->CMacroStatement::Proceed();
}

BOOL CMacroStatementFor::Proceed(void) {
  EvaluateAndDrop(ms_poeInitializer);
  return LoopOrLeave(this, ms_pmsStatementBlock, ms_pbmeCondition);
}

BOOL CMacroStatementFor::OnChildFinished(void) {
  EvaluateAndDrop(ms_poeStepper);
  return LoopOrLeave(this, ms_pmsStatementBlock, ms_pbmeCondition);
}

// ---- Foreach

// Moves to the next element that still names a live object and stores it
// in the iterator variable; false at the end.
static BOOL AdvanceForeach(CMacroStatementForeach *pmsf, CMacroStatementForeachInstance *psi) {
  CMacroThread *pmt = macGetCurrentThread();
  if (pmt == nullptr || psi == nullptr) return FALSE;
  const CStaticStackArray<CMetaHandle> amh = psi->msi_vntGroupVar.GetMetaHandleArray();
  for (psi->msi_iCurrent++; psi->msi_iCurrent < amh.Count(); psi->msi_iCurrent++) {
    const CMetaHandle &mh = amh[psi->msi_iCurrent];
    if (mh.mh_pdtDataType == nullptr || mh.GetObject() == nullptr) continue;
    pmt->SetVariable(pmsf->ms_idIteratorVar, CVariant::FromHandle(mh));
    return TRUE;
  }
  psi->msi_iCurrent = amh.Count();
  return FALSE;
}

static CMacroStatementForeachInstance *ForeachInstance(CMacroStatementForeach *pmsf) {
  BOOL bCreated = FALSE;
  return dynamic_cast<CMacroStatementForeachInstance *>(macCreateStatementInstance(pmsf, bCreated));
}

// Into the block for the next element, or on after the loop.
static BOOL NextOrLeave(CMacroStatementForeach *pmsf, CMacroStatementForeachInstance *psi) {
  if (AdvanceForeach(pmsf, psi) && pmsf->ms_pmsStatementBlock != nullptr) {
    macSetCurrentStatementDirectly(pmsf->ms_pmsStatementBlock);
    return TRUE;
  }
  macSetCurrentStatementDirectly(pmsf);
  return pmsf->CMacroStatement::Proceed();
}

BOOL CMacroStatementForeach::Proceed(void) {
  CMacroThread *pmt = macGetCurrentThread();
  CMacroStatementForeachInstance *psi = nullptr;
  if (pmt != nullptr) {
    // The elements are those of this moment: changes of the group variable
    // inside the loop do not change what it visits.
    const CVariant vntGroup = pmt->GetVariable(ms_idGroupVar);
    if (vntGroup.IsMetaHandleArray()) {
      psi = ForeachInstance(this);
      if (psi != nullptr) {
        psi->msi_vntGroupVar = vntGroup;
        psi->msi_iCurrent = -1;
      }
    }
  }
  return NextOrLeave(this, psi);
}

BOOL CMacroStatementForeach::OnChildFinished(void) { return NextOrLeave(this, ForeachInstance(this)); }

void CMacroStatementForeach::OnLeave(void) { macReleaseStatementInstance(this); }

// ---- Break and the exits

BOOL CMacroStatementBreak::Proceed(void) {
  CMacroStatement *pmsLoop = ms_pmsParent;
  while (pmsLoop != nullptr && !pmsLoop->IsLoop()) pmsLoop = pmsLoop->ms_pmsParent;
  if (pmsLoop == nullptr) return CMacroStatement::Proceed();
  for (CMacroStatement *pms = ms_pmsParent; pms != nullptr; pms = pms->ms_pmsParent) {
    pms->OnLeave();
    if (pms == pmsLoop) break;
  }
  macSetCurrentStatementDirectly(pmsLoop);
  return pmsLoop->ms_pmsParent != nullptr ? pmsLoop->ms_pmsParent->OnChildFinished() : FALSE;
}

BOOL CMacroStatementExitThread::Execute(BOOL) {
  macFinishThread(macGetCurrentThread());
  return TRUE;
}

BOOL CMacroStatementExitAllThreads::Execute(BOOL) {
  CMacroInterpreterImp *pmii = macGetCurrentInterpreterImp();
  if (pmii != nullptr) pmii->FinishAllThreads();
  return FALSE;
}
