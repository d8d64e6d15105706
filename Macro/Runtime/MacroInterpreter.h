#pragma once
// The interpreter each macro entity owns: the entity's global macro
// variables and its threads, stepped once per world step. CMacroInterpreter
// is the entity's handle on it; the work and the data are in
// CMacroInterpreterImp, which outlives its owner while one of its passes is
// still running (a macro may delete its own entity).
//
//   pmi->StartFunction(pmp, "Main", CVariant(), FALSE);
//   pmi->Step();                           // once per world step

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Macro/Runtime/MacroThread.h"
#include "Macro/Runtime/MacroVariableInstance.h"

class CMacroProgram;
class CMacroStatement;
class CMacroInterpreter;

// Nesting of passes of one interpreter, and of thread steps through wait
// link notifications and event deliveries, beyond which a step is refused.
#define MAC_MAX_RECURSION 100
// Threads one interpreter may start in one step (its outermost pass and what
// runs until the next): further starts wait for the next step, so that
// threads starting threads can neither hold a step nor fill memory.
#define MAC_MAX_NEW_THREADS_PER_STEP 1000
// Statements all threads of one interpreter may execute in one step; the rest
// of the pass moves to the next step.
#define MAC_MAX_STATEMENTS_PER_STEP 1000000

class CMacroInterpreterImp : public CObject {
public:
  CDynamicContainer<CMacroVariableInstance, true> mi_cVariables;
  CDynamicContainer<CMacroThread, true> mi_cThreads;
  INDEX mi_ctIDCounter = 0;
  INDEX mi_ctRecursionPass = 0;
  BOOL mi_bDeleteSelf = FALSE;
  Handle<CMacroInterpreter> mi_pmiMacroInterpreter;
  INDEX mi_iPassSerial = 0;  // outermost passes so far (not saved)
  INDEX mi_ctActiveSteps = 0;  // thread steps running outside a pass (not saved)
  // The step's bounds (not saved): counted for the step mi_iBoundsPass.
  INDEX mi_iBoundsPass = -1;
  INDEX mi_ctThreadsStarted = 0;
  INDEX mi_ctStatementsRun = 0;
  BOOL mi_bThreadsWarned = FALSE;
  BOOL mi_bStatementsWarned = FALSE;
  // Where the next outermost pass begins: after the thread that spent the
  // statement bound, so that one busy thread cannot starve the others.
  INDEX mi_iNextPassStart = 0;

  CMacroInterpreterImp();
  ~CMacroInterpreterImp() override;
  CDataType *mdGetDataType(void) const override;

  // Starts the first executable function of that name that has a block.
  void StartFunction(CMacroProgram *pmp, const IDENT &idFunction, const CVariant &vntThis, BOOL bWait);
  // A new thread on the statement; with bWait the current thread waits
  // until it finishes. Returns the thread (null when none was started, also
  // when the step's thread bound is reached).
  CMacroThread *StartThread(CMacroProgram *pmp, CMacroStatement *pmsStart, const CVariant &vntThis, BOOL bWait);
  // Resumes the thread that waits for it and marks it finished.
  void FinishThread(CMacroThread *pmt);
  void FinishAllThreads(void);

  void SetVariable(const IDENT &idName, const CVariant &vntValue);
  CVariant GetVariable(const IDENT &idName);
  BOOL HasVariable(const IDENT &idName);
  CMacroVariableInstance *FindVariable(const IDENT &idName);
  // The next variable serial.
  INDEX NextVariableId(void) { return mi_ctIDCounter++; }
  // Whether ct more threads may start in this step; logs one warning the
  // first time they may not.
  BOOL HasRoomForThreads(INDEX ct);
  // Counts one statement; FALSE (one warning) when the step's statement
  // bound is spent.
  BOOL SpendStatement(void);
  BOOL AreStatementsSpent(void);
  // A pass, or a step of one of its threads, is running: deleting the
  // implementation now would pull it from under them.
  BOOL IsPassRunning(void) const { return mi_ctRecursionPass > 0 || mi_ctActiveSteps > 0; }
};

// One pass over the threads (may delete the implementation at its end when
// its deletion was requested). True while threads remain.
BOOL macRunInterpreter(CMacroInterpreterImp *pmii);

class CMacroInterpreter : public CObject {
public:
  CMacroInterpreterImp *mi_pmii = nullptr;  // owned; see the destructor

  // Makes the implementation and links both.
  CMacroInterpreter();
  // Deletes the implementation now, or asks it to delete itself at the end
  // of the pass that is running.
  ~CMacroInterpreter() override;
  CDataType *mdGetDataType(void) const override;
  // After reading: links the implementation back to this owner.
  void mdPostRead(void);

  // One pass with this interpreter current and no event.
  BOOL Step(void);
  void StartFunction(CMacroProgram *pmp, const IDENT &idFunction, const CVariant &vntThis, BOOL bWait);
  // Allow / disallow every existing thread (enabling: not on a client).
  void EnableExecution(void);
  void DisableExecution(void);
};

// Posts the object's script event and delivers the macro event to the
// threads that wait for it. Nothing on a network client.
void macThrowEvent(CObject *pobSender, const IDENT &idEvent);
// Steps every thread registered in the current world's macro domain for
// the sender's event, each once.
void macDeliverEvent(CObject *pobSender, const IDENT &idEvent);
