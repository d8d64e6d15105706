#pragma once
// CLuaScheduler: runs script text as coroutines in one Lua state, keeps the
// timers of waiting scripts, hands engine events to the scripts that wait on
// them and, once per step, lets the signalled filters resume their
// coroutines. The waiting constructs themselves are the scheduler script
// ("Sources/ScriptLua/LuaScheduler.lua"), which this side reaches only
// through the scheduler table in the registry, so chunks that change their
// globals cannot redirect it.
//
// Every coroutine runs under a watchdog: a count hook that stops it (for
// good) after 30000 instructions without a yield.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "ScriptLua/Binding/LuaReferenceTable.h"
#include "lua.h"

#define SCR_REG_SCHEDULERTABLE "_DR_LUAREG_SCHEDULERTABLE_"
#define SCR_SCHEDULER_SOURCE   "Sources/ScriptLua/LuaScheduler.lua"
#define SCR_WATCHDOG_COUNT     30000

enum ELuaCoroutineState : INDEX {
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
  // Resumes the thread with its arguments under the watchdog; TRUE when it
  // yielded.
  int ResumeThread(lua_State *pThread, int ctArguments);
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
