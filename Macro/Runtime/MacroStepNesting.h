#pragma once
// Guards of the run time's re-entrance: thread steps nest through wait-link
// notifications and event deliveries, and an interpreter must outlive every
// step of its threads that is still running.

#include "Engine/Base/Types.h"

class CMacroInterpreterImp;
class CMacroThread;

// Counts one level of nested thread steps while it lives. Beyond
// MAC_MAX_RECURSION levels it is not allowed: the warning is logged and
// the caller does nothing.
class CMacroStepNesting {
public:
  CMacroStepNesting();
  ~CMacroStepNesting();
  CMacroStepNesting(const CMacroStepNesting &) = delete;
  CMacroStepNesting &operator=(const CMacroStepNesting &) = delete;
  BOOL IsAllowed(void) const { return msn_bAllowed; }
private:
  BOOL msn_bAllowed;
};

// Marks a step of one of the interpreter's threads as running, so that a
// deletion of the interpreter requested meanwhile waits for its end; the
// guard deletes an interpreter whose deletion it held back. Null is
// ignored.
class CMacroStepGuard {
public:
  explicit CMacroStepGuard(CMacroInterpreterImp *pmii);
  ~CMacroStepGuard();
  CMacroStepGuard(const CMacroStepGuard &) = delete;
  CMacroStepGuard &operator=(const CMacroStepGuard &) = delete;
private:
  CMacroInterpreterImp *msg_pmii;
};

// Finishes the thread through its interpreter (the waiter is resumed, the
// thread marked finished), or by itself when the interpreter is gone.
void macFinishThread(CMacroThread *pmt);
