#include "Macro/Runtime/MacroInterpreter.h"
#include "Macro/Runtime/MacroContext.h"
#include "Macro/Runtime/MacroStepNesting.h"
#include "Macro/Program/MacroProgram.h"
#include "Macro/Statements/MacroStatementBlock.h"
#include "Engine/Base/Log/Log.h"
#include "Network/NetworkState.h"

static const char *mac_strRecursion = "Inifinite recursion occured in macro program interpreter.\n";

// ---- nesting and step guards

static INDEX mac_ctStepNesting = 0;

CMacroStepNesting::CMacroStepNesting() {
  msn_bAllowed = mac_ctStepNesting < MAC_MAX_RECURSION;
  if (msn_bAllowed) {
    mac_ctStepNesting++;
  } else {
    conWarning(mac_strRecursion);
  }
}

CMacroStepNesting::~CMacroStepNesting() {
  if (msn_bAllowed) mac_ctStepNesting--;
}

CMacroStepGuard::CMacroStepGuard(CMacroInterpreterImp *pmii) : msg_pmii(pmii) {
  if (msg_pmii != nullptr) msg_pmii->mi_ctActiveSteps++;
}

CMacroStepGuard::~CMacroStepGuard() {
  if (msg_pmii == nullptr) return;
  msg_pmii->mi_ctActiveSteps--;
  if (msg_pmii->mi_bDeleteSelf && !msg_pmii->IsPassRunning()) macDeleteSegment(msg_pmii);
}

void macFinishThread(CMacroThread *pmt) {
  if (pmt == nullptr) return;
  CMacroInterpreterImp *pmii = pmt->mt_pmiiMacroInterpreterImp.Get();
  if (pmii != nullptr) {
    pmii->FinishThread(pmt);
    return;
  }
  pmt->mt_bDeleted = TRUE;
  pmt->mt_mwlWaitLink.Notify();
}

// ---- implementation

CMacroInterpreterImp::CMacroInterpreterImp() {
  mi_cVariables.SetAllocationStep(16);
  mi_cThreads.SetAllocationStep(16);
}

CDataType *CMacroInterpreterImp::mdGetDataType(void) const { return mdTypeOf<CMacroInterpreterImp>(); }

CMacroInterpreterImp::~CMacroInterpreterImp() {
  mi_cThreads.DeleteAll();
  mi_cVariables.DeleteAll();
}

void CMacroInterpreterImp::StartFunction(CMacroProgram *pmp, const IDENT &idFunction, const CVariant &vntThis,
                                         BOOL bWait) {
  if (pmp == nullptr || idFunction.IsEmpty()) return;
  for (INDEX i = 0; i < pmp->mp_cmfFunctions.Count(); i++) {
    CMacroFunction *pmf = pmp->mp_cmfFunctions[i];
    if (pmf == nullptr || !pmf->IsExecutable() || pmf->GetName() != idFunction) continue;
    // Only the first function of the name runs; one that failed to parse
    // keeps an error statement in place of its block.
    CMacroStatementBlock *pmsb = dynamic_cast<CMacroStatementBlock *>(pmf->mf_pmsbStatementBlock);
    if (pmsb != nullptr) StartThread(pmp, pmsb, vntThis, bWait);
    return;
  }
}

// The counters of the step being run (a new step starts them afresh).
static void RefreshBounds(CMacroInterpreterImp *pmii) {
  if (pmii->mi_iBoundsPass == pmii->mi_iPassSerial) return;
  pmii->mi_iBoundsPass = pmii->mi_iPassSerial;
  pmii->mi_ctThreadsStarted = 0;
  pmii->mi_ctStatementsRun = 0;
}

BOOL CMacroInterpreterImp::HasRoomForThreads(INDEX ct) {
  RefreshBounds(this);
  if (ct <= MAC_MAX_NEW_THREADS_PER_STEP - mi_ctThreadsStarted) return TRUE;
  if (!mi_bThreadsWarned) {
    mi_bThreadsWarned = TRUE;
    conWarning("Macro interpreter started %1 threads in one step; further starts wait for the next step.\n",
               MAC_MAX_NEW_THREADS_PER_STEP);
  }
  return FALSE;
}

BOOL CMacroInterpreterImp::AreStatementsSpent(void) {
  RefreshBounds(this);
  return mi_ctStatementsRun >= MAC_MAX_STATEMENTS_PER_STEP;
}

BOOL CMacroInterpreterImp::SpendStatement(void) {
  if (AreStatementsSpent()) {
    if (!mi_bStatementsWarned) {
      mi_bStatementsWarned = TRUE;
      conWarning("Macro threads executed %1 statements in one step without waiting; the rest waits for the next step.\n",
                 MAC_MAX_STATEMENTS_PER_STEP);
    }
    return FALSE;
  }
  mi_ctStatementsRun++;
  return TRUE;
}

CMacroThread *CMacroInterpreterImp::StartThread(CMacroProgram *pmp, CMacroStatement *pmsStart,
                                                const CVariant &vntThis, BOOL bWait) {
  if (netIsClient() || pmsStart == nullptr || !HasRoomForThreads(1)) return nullptr;
  mi_ctThreadsStarted++;
  CMacroThread *pmt = macNewSegment<CMacroThread>();
  pmt->mt_hmsThreadStartStatement = pmsStart;
  pmt->mt_hmsCurrentStatement = pmsStart;
  pmt->mt_iCurrentStatement = pmsStart->mcs_iID;
  pmt->mt_vntThis = vntThis;
  pmt->mt_pmiiMacroInterpreterImp = this;
  pmt->mt_pmpMacro = pmp;
  if (bWait) pmt->mt_mwlWaitLink.Arm();
  mi_cThreads.Add(pmt);
  return pmt;
}

void CMacroInterpreterImp::FinishThread(CMacroThread *pmt) {
  if (pmt == nullptr || pmt->mt_bDeleted) return;
  // Marked first, so that the waiter resumed below cannot step it again.
  pmt->mt_bDeleted = TRUE;
  pmt->mt_mwlWaitLink.Notify();
}

void CMacroInterpreterImp::FinishAllThreads(void) {
  for (INDEX i = 0; i < mi_cThreads.Count(); i++) FinishThread(mi_cThreads[i]);
}

CMacroVariableInstance *CMacroInterpreterImp::FindVariable(const IDENT &idName) {
  for (INDEX i = 0; i < mi_cVariables.Count(); i++) {
    CMacroVariableInstance *pmvi = mi_cVariables[i];
    if (pmvi != nullptr && pmvi->mvi_idName == idName) return pmvi;
  }
  return nullptr;
}

void CMacroInterpreterImp::SetVariable(const IDENT &idName, const CVariant &vntValue) {
  CMacroVariableInstance *pmvi = FindVariable(idName);
  if (pmvi == nullptr) {
    pmvi = macNewSegment<CMacroVariableInstance>();
    pmvi->mvi_idName = idName;
    pmvi->mvi_iID = NextVariableId();
    mi_cVariables.Add(pmvi);
  }
  pmvi->mvi_vntValue = vntValue;
}

CVariant CMacroInterpreterImp::GetVariable(const IDENT &idName) {
  CMacroVariableInstance *pmvi = FindVariable(idName);
  return pmvi != nullptr ? pmvi->mvi_vntValue : CVariant();
}

BOOL CMacroInterpreterImp::HasVariable(const IDENT &idName) { return FindVariable(idName) != nullptr; }

// Steps thread i of a pass; TRUE when the step's statements are spent (the
// next outermost pass then begins after it).
static BOOL StepThreadOfPass(CMacroInterpreterImp *pmii, INDEX i, BOOL bOutermost) {
  CMacroThread *pmt = pmii->mi_cThreads[i];
  if (pmt != nullptr) pmt->Step();
  if (!pmii->AreStatementsSpent()) return FALSE;
  if (bOutermost) pmii->mi_iNextPassStart = i + 1;
  return TRUE;
}

BOOL macRunInterpreter(CMacroInterpreterImp *pmii) {
  if (netIsClient() || pmii == nullptr) return FALSE;
  pmii->mi_ctRecursionPass++;
  if (pmii->mi_ctRecursionPass > MAC_MAX_RECURSION) {
    conWarning(mac_strRecursion);
    pmii->mi_ctRecursionPass--;
    return FALSE;
  }
  // Threads started during the pass run in it (they are bounded per step).
  // An outermost pass begins where the last one ran out of statements and
  // goes round the list once; a nested pass walks it from the start.
  const BOOL bOutermost = pmii->mi_ctRecursionPass == 1;
  INDEX iStart = 0;
  if (bOutermost) {
    pmii->mi_iPassSerial++;
    iStart = pmii->mi_iNextPassStart < pmii->mi_cThreads.Count() ? pmii->mi_iNextPassStart : 0;
    pmii->mi_iNextPassStart = 0;
  }
  // From the start to the end (threads started meanwhile included), then the
  // ones before the start. Finished threads leave the list only after the
  // outermost pass, so the places hold.
  BOOL bSpent = FALSE;
  for (INDEX i = iStart; i < pmii->mi_cThreads.Count() && !bSpent; i++) bSpent = StepThreadOfPass(pmii, i, bOutermost);
  for (INDEX i = 0; i < iStart && !bSpent; i++) bSpent = StepThreadOfPass(pmii, i, bOutermost);
  pmii->mi_ctRecursionPass--;
  // Finished threads go once nothing of this interpreter runs any more: not
  // at the end of a pass that a thread's own step started.
  if (!pmii->IsPassRunning()) {
    for (INDEX i = pmii->mi_cThreads.Count() - 1; i >= 0; i--) {
      CMacroThread *pmt = pmii->mi_cThreads[i];
      if (pmt != nullptr && !pmt->mt_bDeleted) continue;
      pmii->mi_cThreads.RemoveAt(i);
      macDeleteSegment(pmt);
    }
  }
  if (pmii->mi_bDeleteSelf && !pmii->IsPassRunning()) {
    macDeleteSegment(pmii);
    return FALSE;
  }
  return pmii->mi_cThreads.Count() > 0;
}

// ---- owner

CMacroInterpreter::CMacroInterpreter() {
  mi_pmii = macNewSegment<CMacroInterpreterImp>();
  mi_pmii->mi_pmiMacroInterpreter = this;
}

CMacroInterpreter::~CMacroInterpreter() {
  CMacroInterpreterImp *pmii = mi_pmii;
  mi_pmii = nullptr;
  if (pmii == nullptr) return;
  if (pmii->IsPassRunning()) {
    pmii->mi_bDeleteSelf = TRUE;
    pmii->mi_pmiMacroInterpreter = nullptr;
    return;
  }
  macDeleteSegment(pmii);
}

CDataType *CMacroInterpreter::mdGetDataType(void) const { return mdTypeOf<CMacroInterpreter>(); }

void CMacroInterpreter::mdPostRead(void) {
  if (mi_pmii == nullptr) mi_pmii = macNewSegment<CMacroInterpreterImp>();
  mi_pmii->mi_pmiMacroInterpreter = this;
}

BOOL CMacroInterpreter::Step(void) {
  CMacroInterpreterImp *pmii = mi_pmii;
  if (pmii == nullptr) return FALSE;
  CMacroContextSwitch cs;
  SMacroContext &mc = macGetContext();
  mc.mc_hmiInterpreter = this;
  mc.mc_idEvent = IDENT();
  mc.mc_pobEventSender = nullptr;
  // The pass may delete this owner (a macro that deletes its own entity):
  // nothing of it is used afterwards.
  return macRunInterpreter(pmii);
}

void CMacroInterpreter::StartFunction(CMacroProgram *pmp, const IDENT &idFunction, const CVariant &vntThis,
                                      BOOL bWait) {
  if (mi_pmii != nullptr) mi_pmii->StartFunction(pmp, idFunction, vntThis, bWait);
}

void CMacroInterpreter::EnableExecution(void) {
  if (netIsClient() || mi_pmii == nullptr) return;
  for (INDEX i = 0; i < mi_pmii->mi_cThreads.Count(); i++) mi_pmii->mi_cThreads[i]->mt_bAllowExecution = TRUE;
}

void CMacroInterpreter::DisableExecution(void) {
  if (mi_pmii == nullptr) return;
  for (INDEX i = 0; i < mi_pmii->mi_cThreads.Count(); i++) mi_pmii->mi_cThreads[i]->mt_bAllowExecution = FALSE;
}
