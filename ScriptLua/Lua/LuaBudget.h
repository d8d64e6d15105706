#pragma once
// The work budget of a script interface's Lua state, so that no script can
// hang the program. Everything the state runs is counted in units of about
// one virtual-machine instruction: the instructions themselves (a count
// hook), the work of library calls in proportion to their input (repeating,
// joining, comparing and searching strings, sorting and shifting tables),
// and finalizers, which run under the same hook.
//
// Native code that runs scripts opens a run (CScriptRun). A run has an
// allowance of its own, or shares the one of the run it was opened in (a
// coroutine that a script starts works on its starter's allowance), and
// every run of one step (ProcessSignaledFilters, or one console command)
// draws on the step's budget too. When either is spent, the code of the run
// ends for good: an error that pcall cannot stop, logged once. A quit
// request (SIGTERM, Ctrl+C) ends a run the same way, without a message, so
// that the main loop gets to see it.
//
//   scrInstallBudget(L);                      // once, for a new state
//   scrBeginScriptStep(L);                    // at the start of each step
//   { CScriptRun run(L, SCR_WATCHDOG_COUNT, FALSE); lua_resume(...); }
//
// Outside runs (a finalizer that a collection runs while native code works
// with the state) the work is charged to an allowance of the same size that
// every run and step fills again.

#include "Engine/Base/Types.h"

struct lua_State;

// Units one run may spend.
#define SCR_WATCHDOG_COUNT 30000
// Units all runs of one step may spend together.
#define SCR_STEP_BUDGET (100 * SCR_WATCHDOG_COUNT)
// Instructions between two calls of the count hook.
#define SCR_HOOK_INTERVAL 100
// A run opened with this shares the enclosing run's allowance.
#define SCR_SHARED_ALLOWANCE (-1)

struct SScriptBudget {
  INDEX sb_ctOpenRuns = 0;
  SQUAD sb_sqRunLeft = SCR_WATCHDOG_COUNT;  // of the innermost run (or outside runs)
  SQUAD sb_sqStepLeft = SCR_STEP_BUDGET;
  BOOL sb_bRunEnded = FALSE;                // the innermost run is being ended
  BOOL sb_bSilent = FALSE;                  // the innermost run logs nothing
  BOOL sb_bStepReported = FALSE;            // the step's exhaustion was logged
  BOOL sb_bInstalled = FALSE;
};

// The hook and the work accounting, on the state (threads made from it
// later inherit the hook).
void scrInstallBudget(lua_State *L);
// Gives a thread the hook again (one that replaced it keeps counting).
void scrSetBudgetHook(lua_State *pThread);
// The step's budget and the allowance outside runs are full again.
void scrBeginScriptStep(lua_State *L);
// Whether native code is running scripts of the state now.
BOOL scrIsRunOpen(lua_State *L);
// When the innermost run was ended, ends the running code again (an error
// pcall cannot stop); a nested resume that returned ended its starter so.
void scrContinueEnding(lua_State *L);

class CScriptRun {
public:
  // sqAllowance: units of a fresh allowance, or SCR_SHARED_ALLOWANCE (a run
  // opened outside any run always gets SCR_WATCHDOG_COUNT). bSilent: an end
  // by the budget is not logged.
  CScriptRun(lua_State *L, SQUAD sqAllowance, BOOL bSilent);
  ~CScriptRun();
  CScriptRun(const CScriptRun &) = delete;
  CScriptRun &operator=(const CScriptRun &) = delete;

private:
  SScriptBudget *sr_psb;
  BOOL sr_bOwnAllowance;
  SQUAD sr_sqOuterLeft;
  BOOL sr_bOuterEnded;
  BOOL sr_bOuterSilent;
};
