#pragma once
// CMacroThread: one run of a macro function (or of an On-handler's body).
// Its position is the handle of its current statement; each step executes
// statements (Execute, then Proceed to find the next) until one suspends
// or nothing is left. A thread keeps its own variables and the per-thread
// instances of the statements and expressions it passes.
//
// States: running; waiting on a Wait condition (mt_bBlockedByWait);
// waiting on a wait link (mt_bBlockedByLatent, resumed only by the link);
// disallowed (mt_bAllowExecution clear); finished (mt_bDeleted, removed at
// the end of the outermost interpreter pass).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Macro/Runtime/MacroInstances.h"
#include "Macro/Runtime/MacroVariableInstance.h"
#include "Macro/Runtime/MacroWaitLink.h"

class CMacroProgram;
class CMacroStatement;
class CObjectExpression;
class CMacroInterpreterImp;

class CMacroThread : public CObject {
public:
  CDynamicContainer<CMacroExpressionInstance, true> mt_ceiExpressions;
  CDynamicContainer<CMacroStatementInstance, true> mt_csiStatements;
  CDynamicContainer<CMacroVariableInstance, true> mt_cVariables;
  Ptr<CMacroProgram> mt_pmpMacro;
  INDEX mt_iCurrentStatement = -1;
  Handle<CMacroStatement> mt_hmsCurrentStatement;       // not saved
  BOOL mt_bDeleted = FALSE;
  BOOL mt_bBlockedByLatent = FALSE;
  INDEX mt_ctLatentBlock = 0;
  Handle<CMacroInterpreterImp> mt_pmiiMacroInterpreterImp;
  BOOL mt_bBlockedByWait = FALSE;
  Handle<CMacroStatement> mt_hmsThreadStartStatement;  // not saved
  CVariant mt_vntThis;
  CMacroWaitLink mt_mwlWaitLink;                        // not saved
  BOOL mt_bAllowExecution = TRUE;
  BOOL mt_bExecutedAtLeastOnce = FALSE;
  // The interpreter's statement bound stopped the thread before it executed
  // its current statement, which it then executes as entered on its next
  // step.
  BOOL mt_bEnterPending = FALSE;

  CMacroThread();
  // Deletes instances and variables with this thread current (so that
  // instances can undo their registrations); the wait link is not notified.
  ~CMacroThread() override;
  CDataType *mdGetDataType(void) const override;

  // One step (see the class comment); nothing on a network client, for a
  // finished or disallowed thread.
  void Step(void);
  // The current statement, found again from its identifier when the handle
  // is not set (after reading); null when there is none.
  CMacroStatement *GetCurrentStatement(void);
  BOOL IsFinished(void) const { return mt_bDeleted; }

  // Variables: the thread's own first, then the current interpreter's.
  CMacroVariableInstance *FindVariable(const IDENT &idName);
  // Assigns the found variable, else appends a new thread variable.
  void SetVariable(const IDENT &idName, const CVariant &vntValue);
  // A copy of the found value; void when none.
  CVariant GetVariable(const IDENT &idName);
  // The expression's value in this thread; void for null.
  CVariant Evaluate(CObjectExpression *poe);
};

// Makes the statement current through OnLeave of the current statement and
// OnEnter of the new one (handle and identifier both set).
void macEnterStatement(CMacroStatement *pms);
// Makes the statement current without OnEnter/OnLeave, leaving the
// identifier as it is.
void macSetCurrentStatementDirectly(CMacroStatement *pms);
// Makes the statement current (handle and identifier) without
// OnEnter/OnLeave.
void macMakeStatementCurrent(CMacroStatement *pms);
