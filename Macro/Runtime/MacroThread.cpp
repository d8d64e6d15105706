#include "Macro/Runtime/MacroThread.h"
#include "Macro/Runtime/MacroInterpreter.h"
#include "Macro/Runtime/MacroContext.h"
#include "Macro/Runtime/MacroStepNesting.h"
#include "Macro/Program/MacroProgram.h"
#include "Macro/Expressions/ObjectExpressions.h"
#include "Engine/Base/Log/Log.h"
#include "Network/NetworkState.h"

CMacroThread::CMacroThread() {
  mt_ceiExpressions.SetAllocationStep(16);
  mt_csiStatements.SetAllocationStep(16);
  mt_cVariables.SetAllocationStep(16);
}

CMacroThread::~CMacroThread() {
  // Instances may undo what they did for this thread (event registrations)
  // and read the current thread while they go.
  CMacroContextSwitch cs;
  cs.SwitchToThread(this);
  mt_ceiExpressions.DeleteAll();
  mt_csiStatements.DeleteAll();
  mt_cVariables.DeleteAll();
  mt_mwlWaitLink.Unset();
}

CMacroStatement *CMacroThread::GetCurrentStatement(void) {
  CMacroStatement *pms = mt_hmsCurrentStatement.Get();
  if (pms != nullptr || mt_iCurrentStatement < 0) return pms;
  // Read from saved data (or the statement went with an edit): found again
  // by its identifier.
  pms = macFindStatementInProgram(mt_pmpMacro.Get(), mt_iCurrentStatement);
  mt_hmsCurrentStatement = pms;
  return pms;
}

// Counts one statement execution against the interpreter's bound for the
// step; false when it is spent, after which the thread stops with its
// current statement still to be entered.
static BOOL SpendBudget(CMacroThread *pmt, CMacroInterpreterImp *pmii) {
  if (pmii == nullptr || pmii->SpendStatement()) return TRUE;
  pmt->mt_bEnterPending = TRUE;
  return FALSE;
}

// Steps 6 of a thread step: Execute, and on completion Proceed to the next
// statement, until one suspends or nothing is left.
static void RunStatements(CMacroThread *pmt, CMacroInterpreterImp *pmii, BOOL bEntering) {
  CMacroStatement *pms = pmt->GetCurrentStatement();
  if (pms == nullptr) {
    macFinishThread(pmt);
    return;
  }
  if (!SpendBudget(pmt, pmii)) return;
  BOOL bCompleted = pms->Execute(bEntering);
  while (bCompleted && !pmt->mt_bDeleted && pmt->mt_bAllowExecution) {
    pms = pmt->GetCurrentStatement();
    if (pms == nullptr || !pms->Proceed()) {
      macFinishThread(pmt);
      return;
    }
    pms = pmt->GetCurrentStatement();
    if (pms == nullptr) {
      macFinishThread(pmt);
      return;
    }
    if (!SpendBudget(pmt, pmii)) return;
    bCompleted = pms->Execute(TRUE);
  }
}

void CMacroThread::Step(void) {
  if (netIsClient() || mt_bDeleted || !mt_bAllowExecution) return;
  CMacroInterpreterImp *pmii = mt_pmiiMacroInterpreterImp.Get();
  if (pmii != nullptr && pmii->AreStatementsSpent()) return;
  CMacroStepNesting msn;
  if (!msn.IsAllowed()) return;
  CMacroStepGuard msg(pmii);
  CMacroContextSwitch cs;
  cs.SwitchToThread(this);

  CMacroStatement *pms = GetCurrentStatement();
  if (pms == nullptr) {
    // Nothing to run: a statement identifier of saved data that names no
    // statement, or a program that lost it.
    macFinishThread(this);
    return;
  }
  if (!mt_bExecutedAtLeastOnce) {
    mt_bExecutedAtLeastOnce = TRUE;
    pms->OnEnter();
  }
  pms = GetCurrentStatement();
  if (pms == nullptr) {
    macFinishThread(this);
    return;
  }
  pms->Tick();
  if (mt_bDeleted || !mt_bAllowExecution) return;
  if (!macGetCurrentEvent().IsEmpty()) {
    if (!mt_bBlockedByWait) return;
  } else if (mt_bBlockedByLatent) {
    return;
  }
  const BOOL bEntering = mt_bEnterPending;
  mt_bEnterPending = FALSE;
  RunStatements(this, pmii, bEntering);
}

CMacroVariableInstance *CMacroThread::FindVariable(const IDENT &idName) {
  for (INDEX i = 0; i < mt_cVariables.Count(); i++) {
    CMacroVariableInstance *pmvi = mt_cVariables[i];
    if (pmvi != nullptr && pmvi->mvi_idName == idName) return pmvi;
  }
  CMacroInterpreterImp *pmii = macGetCurrentInterpreterImp();
  return pmii != nullptr ? pmii->FindVariable(idName) : nullptr;
}

void CMacroThread::SetVariable(const IDENT &idName, const CVariant &vntValue) {
  CMacroVariableInstance *pmvi = FindVariable(idName);
  if (pmvi == nullptr) {
    pmvi = macNewSegment<CMacroVariableInstance>();
    pmvi->mvi_idName = idName;
    CMacroInterpreterImp *pmii = mt_pmiiMacroInterpreterImp.Get();
    if (pmii != nullptr) pmvi->mvi_iID = pmii->NextVariableId();
    mt_cVariables.Add(pmvi);
  }
  pmvi->mvi_vntValue = vntValue;
}

CVariant CMacroThread::GetVariable(const IDENT &idName) {
  CMacroVariableInstance *pmvi = FindVariable(idName);
  return pmvi != nullptr ? pmvi->mvi_vntValue : CVariant();
}

CVariant CMacroThread::Evaluate(CObjectExpression *poe) { return macEvaluateObject(poe); }

void macEnterStatement(CMacroStatement *pms) {
  CMacroThread *pmt = macGetCurrentThread();
  if (pmt == nullptr || pms == nullptr) return;
  CMacroStatement *pmsOld = pmt->GetCurrentStatement();
  if (pmsOld != nullptr) pmsOld->OnLeave();
  pms->OnEnter();
  pmt->mt_hmsCurrentStatement = pms;
  pmt->mt_iCurrentStatement = pms->mcs_iID;
}

void macSetCurrentStatementDirectly(CMacroStatement *pms) {
  CMacroThread *pmt = macGetCurrentThread();
  if (pmt != nullptr) pmt->mt_hmsCurrentStatement = pms;
}

void macMakeStatementCurrent(CMacroStatement *pms) {
  CMacroThread *pmt = macGetCurrentThread();
  if (pmt == nullptr || pms == nullptr) return;
  pmt->mt_hmsCurrentStatement = pms;
  pmt->mt_iCurrentStatement = pms->mcs_iID;
}

CDataType *CMacroThread::mdGetDataType(void) const { return mdTypeOf<CMacroThread>(); }
