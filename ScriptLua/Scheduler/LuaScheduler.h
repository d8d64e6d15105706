#pragma once
// CLuaScheduler: runs script text as coroutines in one Lua state, keeps the
// timers of waiting scripts, hands engine events to the scripts that wait on
// them and, once per step, lets the signalled filters resume their
// coroutines. The waiting constructs themselves are the scheduler script
// ("Sources/ScriptLua/LuaScheduler.lua"), which this side reaches only
// through the scheduler table in the registry, so chunks that change their
// globals cannot redirect it.
//
// Everything runs under the state's work budget (ScriptLua/Lua/LuaBudget.h):
// a chunk, a coroutine the scheduler resumes and each native call into the
// script is a run with an allowance of its own; coroutines that scripts
// resume share their starter's; a step (and a console command) is one
// budget. A run that spends it ends for good.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "ScriptLua/Binding/LuaReferenceTable.h"
#include "lua.h"

#define SCR_REG_SCHEDULERTABLE "_DR_LUAREG_SCHEDULERTABLE_"
#define SCR_SCHEDULER_SOURCE   "Sources/ScriptLua/LuaScheduler.lua"
// Coroutines running inside one another at most (each is a C call).
#define SCR_MAX_NESTED_COROUTINES 200

enum ELuaCoroutineState {
  LCS_INVALID = -1,
  LCS_DEAD = 0,
  LCS_RUNNING = 1,
  LCS_BLOCKED = 2,
};

class CLuaCoroutine {
public:
  ELuaCoroutineState lc_lcsState = LCS_INVALID;
  lua_State *lc_pThread = nullptr;
  ULONG lc_ulFlags = 0;  // SCR_RUN_...
  // The step's processing: what it resumes runs on allowances of its own.
  BOOL lc_bProcessing = FALSE;
};

class CTimerEvent {
public:
  SLONG te_slId = 0;
  Time te_tmEventDue = Time{-1};
};

class CLuaScheduler {
public:
  lua_State *lsch_pState = nullptr;                    // the interface's main state
  CStaticStackArray<CLuaCoroutine> lsch_alcCoroutines;  // running now, innermost last
  CLuaReferenceTable *lsch_plrtReferenceTable;          // owned
  Time lsch_tmCurrentTime = Time{0};
  CStaticStackArray<CTimerEvent> lsch_ateTimerEvents;   // sorted by due time
  CLuaScheduler *lsch_plschLastCurrentScheduler = nullptr;
  EScriptEnvironment lsch_senvScriptEnvironment = SENV_WORLD;

  CLuaScheduler();
  CLuaScheduler(const CLuaScheduler &) = delete;
  CLuaScheduler &operator=(const CLuaScheduler &) = delete;
  ~CLuaScheduler();
  CDataType *mdGetDataType(void) const;

  // Registers the native functions and runs the scheduler script.
  void Load(lua_State *L, EScriptEnvironment senv);
  // The scheduler table; for the world, its globals and chunk environment.
  void Create(void);
  BOOL RunChunk(const char *strText, const CStaticStackArray<SScriptVariable> *pasv, ULONG ulFlags);
  void ProcessSignaledFilters(Time tm);
  void SetCurrentTime(Time tm) { lsch_tmCurrentTime = tm; }
  SLONG RegisterDelayEvent(FLOAT fSeconds);
  void UnregisterDelayEvent(SLONG slTimer);
  // The parameters (may be null) pass to Lua, which deletes them.
  void SignalEvent(const ULONG *pulHandle, const IDENT &idEvent, CScriptEvent *pseParameters);
  BOOL IsEventNeeded(const ULONG *pulHandle, const IDENT &idEvent);
  void ReleaseObjectReference(ULONG ulHandle);
  // Gives the function or thread on top of the stack the environment of
  // world chunks, with the variables set in it.
  void PrepareEnvironment(const CStaticStackArray<SScriptVariable> *pasv);

  // The body of lschResumeCoroutine.
  void Resume(lua_State *L);

private:
  void MakeCurrent(void);
  void RestoreCurrent(void);
  // Resumes the thread with its arguments under the budget's hook; gives
  // lua_resume's status.
  int ResumeThread(lua_State *pThread, int ctArguments);
  // Ends a coroutine that did not yield: reported, its stack emptied, its
  // record dead, forgotten by the registry.
  void EndCoroutine(INDEX iRecord, int iStatus, lua_State *pThread, ULONG ulFlags);
  // FALSE (logged) when one more coroutine may not run inside the others.
  BOOL MayNest(void);
  void ReportEnd(BOOL bSuccess, lua_State *pThread, ULONG ulFlags);
  void ForgetThread(lua_State *pThread);
  void SignalTimer(SLONG slTimer);
  // Pushes the scheduler table's field; FALSE (nothing pushed) when the
  // table is missing.
  BOOL PushSchedulerField(const char *strField);
};

CLuaScheduler *lschGetCurrentScheduler(void);
// Moves the program-wide timer counter past the scheduler's timers (restored
// ones keep their numbers), so new timers never take a number in use.
void lschKeepTimerNumbers(const CLuaScheduler &lsch);

// The scheduler script, as the module registers it in the embedded files.
extern const char *const lsch_strSchedulerScript;
