// What the action statements do when a macro thread executes them.

#include "Macro/Actions/ActionStatements.h"
#include "Macro/Calls/MacroFunctionCall.h"
#include "Macro/Calls/MacroGroups.h"
#include "Macro/Expressions/ObjectExpressions.h"
#include "Macro/Program/MacroExpression.h"
#include "Macro/Program/MacroFunction.h"
#include "Macro/Program/MacroProgram.h"
#include "Macro/Runtime/MacroContext.h"
#include "Macro/Runtime/MacroInterpreter.h"
#include "Macro/Runtime/MacroThread.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Memory/Object.h"

namespace {

// The object as the generic call takes it: its own type and its block.
CMetaPointer MetaPointerOf(CObject *pob) {
  return pob != nullptr ? CMetaPointer(pob->mdGetDataType(), memGetObjectBlock(pob)) : CMetaPointer();
}

// Ends the current thread's wait for what the statement started.
void StopWaiting(void) {
  CMacroThread *pmt = macGetCurrentThread();
  if (pmt != nullptr) pmt->mt_bBlockedByLatent = FALSE;
}

// The program's first executable function of that name; null when none.
CMacroFunction *FindRunnableFunction(CMacroProgram *pmp, const IDENT &idName) {
  if (pmp == nullptr) return nullptr;
  for (INDEX i = 0; i < pmp->mp_cmfFunctions.Count(); i++) {
    CMacroFunction *pmf = pmp->mp_cmfFunctions[i];
    if (pmf != nullptr && pmf->IsExecutable() && pmf->mf_idName == idName) return pmf;
  }
  return nullptr;
}

// One call of the action's function; its failure is logged and the macro
// goes on.
void CallAction(CObject *pob, const IDENT &idFunction, const CStaticStackArray<CVariant> &avntArguments) {
  CExceptionContext ec;
  macGenericFunctionCall(ec, MetaPointerOf(pob), idFunction.GetName(), &avntArguments, TRUE);
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

// Print lines are numbered across the whole process.
INDEX _ctMacroPrints = 0;

}  // namespace

// ---- Wait

BOOL CMacroStatementWait::Execute(BOOL bEntering) {
  CMacroThread *pmt = macGetCurrentThread();
  if (pmt == nullptr) return FALSE;
  // Never completes on the step that reaches it, and never without a
  // condition.
  if (bEntering || ms_pbmeExpression == nullptr) {
    pmt->mt_bBlockedByWait = TRUE;
    return FALSE;
  }
  const BOOL bHolds = ms_pbmeExpression->Evaluate();
  pmt->mt_bBlockedByWait = !bHolds;
  if (!bHolds) return FALSE;
  ms_pbmeExpression->Reset();
  return TRUE;
}

void CMacroStatementWait::OnEnter(void) {
  if (ms_pbmeExpression != nullptr) ms_pbmeExpression->Begin();
}

void CMacroStatementWait::OnLeave(void) {
  if (ms_pbmeExpression != nullptr) ms_pbmeExpression->End();
}

// ---- Send event

BOOL CMacroStatementNotify::Execute(BOOL) {
  CStaticStackArray<CMetaHandle> amh;
  macGroupToHandles(macEvaluateObject(ms_poeEventSender), amh);
  // Each object is resolved just before its event: an earlier delivery may
  // have deleted it.
  for (INDEX i = 0; i < amh.Count(); i++) {
    CObject *pob = macObjectOfHandle(amh[i]);
    if (pob != nullptr) macThrowEvent(pob, ms_idEvent);
  }
  return TRUE;
}

// ---- Print

BOOL CMacroStatementPrint::Execute(BOOL) {
  if (ms_poeValue == nullptr) return TRUE;
  const CVariant vnt = macEvaluateObject(ms_poeValue);
  conInfo("Macro%1: %2\n", _ctMacroPrints++, vnt.ToString());
  return TRUE;
}

// ---- Run and RunAsync

BOOL CMacroStatementRunMacro::Execute(BOOL) {
  // Started or not, the statement waits: for the started threads, or (not
  // blocked) for the next step when the step's thread bound is reached.
  return StartThreads() == RMS_NOTHING;
}

ERunMacroStart CMacroStatementRunMacro::StartThreads(void) {
  if (ms_idFunction.GetName()[0] == 0) return RMS_NOTHING;
  CMacroProgram *pmp = macGetRunningProgram();
  CMacroFunction *pmf = FindRunnableFunction(pmp, ms_idFunction);
  CMacroInterpreterImp *pmii = macGetCurrentInterpreterImp();
  if (pmf == nullptr || pmf->mf_pmsbStatementBlock == nullptr || pmii == nullptr) return RMS_NOTHING;

  const CVariant vntObject = macEvaluateObject(ms_poeObject);
  if (!vntObject.IsHandle() && !vntObject.IsMetaHandleArray()) return RMS_NOTHING;
  CStaticStackArray<CVariant> avntThis;
  avntThis.SetAllocationStep(16);
  if (vntObject.IsMetaHandleArray() && ms_bRunOnEach) {
    const CStaticStackArray<CMetaHandle> amh = vntObject.GetMetaHandleArray();
    for (INDEX i = 0; i < amh.Count(); i++) {
      if (amh[i].mh_pdtDataType == nullptr || amh[i].GetObject() == nullptr) continue;
      avntThis.Push() = CVariant::FromHandle(amh[i]);
    }
  } else {
    avntThis.Push() = vntObject;
  }
  // All of them start in one step or none does; more than a step may start
  // never could.
  if (avntThis.Count() > MAC_MAX_NEW_THREADS_PER_STEP) {
    conWarning("Macro statement would start %1 threads at once, more than %2 per step; none is started.\n",
               avntThis.Count(), MAC_MAX_NEW_THREADS_PER_STEP);
    return RMS_NOTHING;
  }
  if (!pmii->HasRoomForThreads(avntThis.Count())) return RMS_NOROOM;
  // Each start binds the caller's wait anew: the thread started last is the
  // one that resumes it.
  for (INDEX i = 0; i < avntThis.Count(); i++) {
    pmii->StartThread(pmp, pmf->mf_pmsbStatementBlock, avntThis[i], TRUE);
  }
  return RMS_STARTED;
}

BOOL CMacroStatementRunAsyncMacro::Execute(BOOL) {
  if (StartThreads() == RMS_NOROOM) return FALSE;
  StopWaiting();
  return TRUE;
}

// ---- Action and ActionAsync

BOOL CObjectActionStatement::Execute(BOOL) {
  if (ms_idFunction.GetName()[0] == 0) return TRUE;
  // Without an object the action names a global function.
  const BOOL bGlobal = ms_poeObject == nullptr;
  const CVariant vntObject = bGlobal ? CVariant() : macEvaluateObject(ms_poeObject);
  if (!bGlobal && vntObject.IsVoid()) {
    conWarning("Macro action %1 requested on empty variable.\n", ms_idFunction);
    return TRUE;
  }

  macSetWaitArmed(FALSE);
  CStaticStackArray<CVariant> avntArguments;
  avntArguments.SetAllocationStep(16);
  for (INDEX i = 0; i < ms_cmvFunctionArguments.Count(); i++) {
    CVariant &vnt = avntArguments.Push();
    if (ms_cmvFunctionArguments[i] != nullptr) ms_cmvFunctionArguments[i]->Evaluate(vnt);
  }

  CStaticStackArray<CMetaHandle> amh;
  if (bGlobal) {
    CallAction(nullptr, ms_idFunction, avntArguments);
  } else if (macGroupToHandles(vntObject, amh)) {
    // A handle whose object is gone calls the global function of the name.
    for (INDEX i = 0; i < amh.Count(); i++) CallAction(macObjectOfHandle(amh[i]), ms_idFunction, avntArguments);
  } else {
    conWarning("Macro action %1 requested on variable that is not handle nor array of handles.\n", ms_idFunction);
    return TRUE;
  }
  // A called function that started a latent operation armed a wait of
  // this thread: stay here until it is notified.
  return !macGetWaitArmed();
}

BOOL CObjectActionAsyncStatement::Execute(BOOL bEntering) {
  CObjectActionStatement::Execute(bEntering);
  StopWaiting();
  return TRUE;
}

// ---- Assignment and type hint

BOOL CVarAssignmentStatement::Execute(BOOL) {
  if (ms_idVar.GetName()[0] == 0 || ms_poeValue == nullptr) return TRUE;
  const CVariant vnt = macEvaluateObject(ms_poeValue);
  CMacroInterpreterImp *pmii = macGetCurrentInterpreterImp();
  CMacroThread *pmt = macGetCurrentThread();
  if (pmii != nullptr && pmii->HasVariable(ms_idVar)) {
    pmii->SetVariable(ms_idVar, vnt);
  } else if (pmt != nullptr) {
    pmt->SetVariable(ms_idVar, vnt);
  }
  return TRUE;
}

BOOL CVarTypeHintStatement::Execute(BOOL) {
  CMacroInterpreterImp *pmii = macGetCurrentInterpreterImp();
  if (ms_bGlobal && pmii != nullptr && ms_idVar.GetName()[0] != 0) pmii->SetVariable(ms_idVar, CVariant());
  return TRUE;
}
