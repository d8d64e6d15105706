/*
 * Runs script text as coroutines, wakes them through timers and events, and keeps each run within
 * a budget. A chunk gets its own Lua thread; if it yields, the thread stays in the registry's
 * reference table until Lua code resumes it through lschResumeCoroutine. Delays go into a list
 * sorted by due time, which the per-step processing drains before it lets the Lua side resume
 * waiting coroutines. Functions called from Lua find their scheduler through one shared pointer,
 * so the entry points set it before running scripts and restore it afterwards. Load must come
 * first, then any restoring of saved state, then Create.
 */
#include "ScriptLua/Scheduler/LuaScheduler.h"
#include "ScriptLua/Binding/LuaBinding.h"
#include "ScriptLua/Lua/LuaBudget.h"
#include "ScriptLua/Lua/LuaState.h"
#include "ScriptLua/Persistence/LuaPermanents.h"
#include "ScriptLua/Persistence/LuaPersist.h"
#include "ScriptLua/Sources/ScriptFiles.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "lauxlib.h"
#include <cmath>
#include <cstring>

namespace {

// The scheduler whose script is running, or null. Nested runs form a chain through
// lsch_plschLastCurrentScheduler.
CLuaScheduler *lsch_plschCurrent = nullptr;
// Timer numbers of this run of the program.
SLONG lsch_slNextTimer = 0;

CLuaScheduler &CurrentOrNull(BOOL &bFound) {
  static CLuaScheduler *plschNone = nullptr;
  bFound = lsch_plschCurrent != nullptr;
  return bFound ? *lsch_plschCurrent : *plschNone;
}

// Returns the new timer's number to Lua. The type is tested exactly, so a numeric string such as
// "2" counts as 0 seconds, like any other value that is not a number.
int LuaRegisterDelayEvent(lua_State *L) {
  BOOL bFound;
  CLuaScheduler &lsch = CurrentOrNull(bFound);
  if (CODEGUARD_CHECK(!bFound)) return 0;
  const FLOAT fSeconds = lua_type(L, -1) == LUA_TNUMBER ? (FLOAT)lua_tonumber(L, -1) : 0.0f;
  lua_pushnumber(L, lsch.RegisterDelayEvent(fSeconds));
  return 1;
}

int LuaUnregisterDelayEvent(lua_State *L) {
  BOOL bFound;
  CLuaScheduler &lsch = CurrentOrNull(bFound);
  if (CODEGUARD_CHECK(!bFound)) return 0;
  const SLONG slTimer = lua_type(L, -1) == LUA_TNUMBER ? (SLONG)lua_tonumber(L, -1) : 0;
  lsch.UnregisterDelayEvent(slTimer);
  return 0;
}

// Returns nothing to Lua: values that the resumed coroutine yields or returns do not reach the
// caller.
int LuaResumeCoroutine(lua_State *L) {
  BOOL bFound;
  CLuaScheduler &lsch = CurrentOrNull(bFound);
  if (CODEGUARD_CHECK(!bFound)) return 0;
  lsch.Resume(L);
  return 0;
}

void LogTraceback(lua_State *L) {
  CString strTrace = "Lua stack traceback:\n";
  lua_Debug ar;
  for (int iLevel = 0; lua_getstack(L, iLevel, &ar); iLevel++) {
    if (!lua_getinfo(L, "Snl", &ar)) break;
    strTrace += CString::PrintF("    %1:", ar.short_src);
    if (ar.currentline > 0) strTrace += CString::PrintF("%1:", ar.currentline);
    if (ar.namewhat != nullptr && ar.namewhat[0] != 0) {
      strTrace += CString::PrintF(" in function %1\n", ar.name != nullptr ? ar.name : "?");
    } else if (strcmp(ar.what, "C") == 0 || strcmp(ar.what, "tail") == 0) {
      strTrace += " ?\n";
    } else if (strcmp(ar.what, "main") == 0) {
      strTrace += " in main chunk\n";
    } else {
      strTrace += CString::PrintF(" in function <%1:%2>\n", ar.short_src, ar.linedefined);
    }
  }
  conLogText(LL_INFO, strTrace.ConstData(), strTrace.Length());
}

// Globals that Create copies into a registry table. The C++ side calls them from there, so a
// script that assigns to a global of the same name does not change what is called.
const char *const astrSchedulerFields[] = {"lsch_timerEventsTable",      "SignalEvent",
                                           "lschFilterSignaled",         "lschIsEventNeeded",
                                           "print",                      "lschProcessSignaledFilters",
                                           "lschClearSignaledFilters"};

// Globals copied into each environment that PrepareEnvironment makes. Other names are left to the
// metatable set on that environment.
const char *const astrWorldNames[] = {
  "worldGlobals", "Wait",      "Event",  "Events",    "CustomEvent", "Delay",        "On",
  "OnEvery",      "All",       "Any",    "RunHandled", "SignalEvent", "WaitForever", "RunAsync",
  "Times",        "CallOnGroup", "IsDeleted", "NewGroupVar", "print", "ipairs",      "pairs",
  "tonumber",     "tostring",  "type",   "unpack",    "assert",      "table",        "string"};

}  // namespace

CLuaScheduler *lschGetCurrentScheduler(void) { return lsch_plschCurrent; }

// Owned objects come from the engine heap, charged to their types, as the
// reflection that reads, copies and deletes them expects.
CLuaScheduler::CLuaScheduler()
  : lsch_plrtReferenceTable(memNewTypedObject<CLuaReferenceTable>(mdTypeOf<CLuaReferenceTable>())) {
  lsch_alcCoroutines.SetAllocationStep(16);
  lsch_ateTimerEvents.SetAllocationStep(16);
}

// Steps out of the chain of current schedulers if it is the head, so the shared pointer does not
// outlive the object. The Lua state is only forgotten here, not closed.
CLuaScheduler::~CLuaScheduler() {
  if (lsch_plschCurrent == this) lsch_plschCurrent = lsch_plschLastCurrentScheduler;
  lsch_pState = nullptr;
  memDeleteTypedObject(lsch_plrtReferenceTable, mdTypeOf<CLuaReferenceTable>());
  lsch_plrtReferenceTable = nullptr;
  lsch_ateTimerEvents.Clear();
  lsch_alcCoroutines.Clear();
}

// Pairs with RestoreCurrent, and the pairs must nest. With A current, B.MakeCurrent keeps A in B's
// link and B.RestoreCurrent makes A current again.
void CLuaScheduler::MakeCurrent(void) {
  lsch_plschLastCurrentScheduler = lsch_plschCurrent;
  lsch_plschCurrent = this;
}

void CLuaScheduler::RestoreCurrent(void) {
  lsch_plschCurrent = lsch_plschLastCurrentScheduler;
  // Only meaningful during a run: a scheduler saved later must not name one
  // that may be gone by then.
  lsch_plschLastCurrentScheduler = nullptr;
}

// Raises the counter above every restored timer. With the counter at 2 and restored numbers 4 and
// 9, the next timer gets 10; without this a new timer could share a number, and so a slot in
// lsch_timerEventsTable, with a restored one. The upper bound keeps slId + 1 from overflowing.
void lschKeepTimerNumbers(const CLuaScheduler &lsch) {
  for (INDEX i = 0; i < lsch.lsch_ateTimerEvents.Count(); i++) {
    const SLONG slId = lsch.lsch_ateTimerEvents[i].te_slId;
    if (slId >= lsch_slNextTimer && slId < 0x7FFFFFFF) lsch_slNextTimer = slId + 1;
  }
}

// Prepares a fresh state up to the point where saved data may be put in. The C functions are
// registered before the scheduler's script runs, so that it can call them and they are among the
// globals remembered afterwards. A failing script is logged and the remaining steps still run.
void CLuaScheduler::Load(lua_State *L, EScriptEnvironment senv) {
  lsch_pState = L;
  lsch_senvScriptEnvironment = senv;
  lua_newtable(L);
  lua_setfield(L, LUA_REGISTRYINDEX, SCR_REG_OBJECTREFERENCES);
  lua_register(L, "lschRegisterDelayEvent", LuaRegisterDelayEvent);
  lua_register(L, "lschUnregisterDelayEvent", LuaUnregisterDelayEvent);
  lua_register(L, "lschResumeCoroutine", LuaResumeCoroutine);
  if (!scrDoFile(L, "ScriptLua/LuaScheduler.lua")) {
    conError("Lua scheduler initialization failed. Error loading lua scheduler:\n  %1.\n",
             lua_isstring(L, -1) ? lua_tostring(L, -1) : "");
  }
  lua_settop(L, 0);
  scrRememberGlobalsTable(L);
  lua_settop(L, 0);
  scrBuildNotPersistedArray(L);
  lua_settop(L, 0);
}

// Finishes the setup once the globals have their final values. The registry copies are taken here
// and not in Load, because a restored lsch_timerEventsTable replaces the global; an earlier copy
// would still be the table from before the restore.
void CLuaScheduler::Create(void) {
  lua_State *L = lsch_pState;
  lua_newtable(L);
  for (const char *strField : astrSchedulerFields) {
    lua_pushstring(L, strField);
    lua_rawget(L, LUA_GLOBALSINDEX);
    lua_setfield(L, -2, strField);
  }
  lua_setfield(L, LUA_REGISTRYINDEX, SCR_REG_SCHEDULERTABLE);
  if (lsch_senvScriptEnvironment == SENV_WORLD) {
    lua_pushstring(L, "worldGlobals");
    lua_rawget(L, LUA_GLOBALSINDEX);
    const BOOL bMissing = lua_isnil(L, -1);
    lua_pop(L, 1);
    // A restored worldGlobals is kept; an empty one is made only when there is none.
    if (bMissing) {
      lua_pushstring(L, "worldGlobals");
      lua_newtable(L);
      lua_rawset(L, LUA_GLOBALSINDEX);
    }
    scrBuildPersistedObjectsTable(L);
    // Setting the environment of a thread replaces its globals table. From here on this state sees
    // only the prepared names by raw access, so the scheduler fields above must be copied first.
    // Later calls of PrepareEnvironment still find their names, because this first table holds
    // them.
    lua_pushthread(L);
    PrepareEnvironment(nullptr);
    lua_pop(L, 1);
  }
  lua_settop(L, 0);
}

// TRUE means that one value was pushed, which may be nil if the field is missing, so callers test
// its type. FALSE leaves the stack as it was.
BOOL CLuaScheduler::PushSchedulerField(const char *strField) {
  lua_State *L = lsch_pState;
  lua_getfield(L, LUA_REGISTRYINDEX, SCR_REG_SCHEDULERTABLE);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    return FALSE;
  }
  lua_getfield(L, -1, strField);
  lua_remove(L, -2);
  return TRUE;
}

// Gives the function or thread on top of the stack a new environment and leaves it there. Script
// variables are added after the world names, so a variable with the same name wins. A null pasv
// adds none.
void CLuaScheduler::PrepareEnvironment(const CStaticStackArray<SScriptVariable> *pasv) {
  // Works on the stack of the state whose top is the function or thread.
  lua_State *L = lsch_pState;
  lua_newtable(L);
  for (const char *strName : astrWorldNames) {
    lua_pushstring(L, strName);
    lua_pushstring(L, strName);
    lua_rawget(L, LUA_GLOBALSINDEX);
    lua_rawset(L, -3);
  }
  for (INDEX i = 0; pasv != nullptr && i < pasv->Count(); i++) {
    const SScriptVariable &sv = (*pasv)[i];
    const char *strName = sv.sv_idName.GetName();
    if (sv.sv_vntValue.IsHandle()) {
      scrPushObject(L, sv.sv_vntValue.GetMetaHandle());
    } else if (sv.sv_vntValue.IsMetaHandleArray()) {
      const CStaticStackArray<CMetaHandle> amh = sv.sv_vntValue.GetMetaHandleArray();
      if (amh.Count() == 0) {
        // Nothing has been pushed yet at this point, so skipping the variable keeps the
        // environment table on top. The name stays unset.
        conError("Lua error: group variable '%1' contains no members!\n", strName);
        continue;
      }
      lua_getglobal(L, "NewGroupVar");
      for (INDEX iMember = 0; iMember < amh.Count(); iMember++) scrPushObject(L, amh[iMember]);
      // A group of three members is one call of NewGroupVar with three arguments, whose single
      // result becomes the variable.
      lua_call(L, amh.Count(), 1);
    } else {
      Ptr<CSmartObject> pso = sv.sv_vntValue.GetResource();
      if (pso.Get() == nullptr) continue;
      scrPushResource(L, pso.Get());
    }
    lua_setfield(L, -2, strName);
  }
  // Attached after the table is filled, so that the assignments above are plain writes and cannot
  // reach a metamethod.
  lua_getfield(L, LUA_REGISTRYINDEX, SCR_MT_GLOBALINDEX);
  lua_setmetatable(L, -2);
  lua_setfenv(L, -2);
}

// Removes the entry that RunChunk made, after which Lua may collect the thread. A thread can only
// be pushed on its own stack, hence the move to the main one before it serves as the key.
void CLuaScheduler::ForgetThread(lua_State *pThread) {
  lua_State *L = lsch_pState;
  lua_getfield(L, LUA_REGISTRYINDEX, SCR_REG_OBJECTREFERENCES);
  lua_pushthread(pThread);
  lua_xmove(pThread, L, 1);
  lua_pushnil(L);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

int CLuaScheduler::ResumeThread(lua_State *pThread, int ctArguments) {
  // In Lua a hook belongs to a single thread, so it is set on the one about to run before each
  // resume.
  scrSetBudgetHook(pThread);
  return lua_resume(pThread, ctArguments);
}

// Counts the records of open runs; with SCR_MAX_NESTED_COROUTINES of them open, a further run is
// refused and logged.
BOOL CLuaScheduler::MayNest(void) {
  if (lsch_alcCoroutines.Count() < SCR_MAX_NESTED_COROUTINES) return TRUE;
  conError("Lua error: coroutines nested more than %1 deep! The innermost is not run.\n", SCR_MAX_NESTED_COROUTINES);
  return FALSE;
}

// For a thread that finished or failed, not for one that yielded. The record is named by its
// index, because nested runs push onto the array and a reference could go stale when it grows.
void CLuaScheduler::EndCoroutine(INDEX iRecord, int iStatus, lua_State *pThread, ULONG ulFlags) {
  // A run the budget ended was reported by the budget.
  if (iStatus != LUA_ERRKILL) ReportEnd(iStatus == 0, pThread, ulFlags);
  // Cleared only after the report, which reads the results, or the error and its traceback, from
  // this stack.
  lua_settop(pThread, 0);
  lsch_alcCoroutines[iRecord].lc_lcsState = LCS_DEAD;
  ForgetThread(pThread);
}

// Prints the results of a successful run if the flags ask for it, or logs the error of a failed
// one unless it is silent. Errors that are neither string nor number are not logged.
void CLuaScheduler::ReportEnd(BOOL bSuccess, lua_State *pThread, ULONG ulFlags) {
  lua_State *L = lsch_pState;
  if (bSuccess) {
    const int ctValues = lua_gettop(pThread);
    if (!(ulFlags & SCR_RUN_PRINTRESULTS) || ctValues == 0) return;
    if (!PushSchedulerField("print") || !lua_checkstack(L, ctValues + 1)) return;
    lua_xmove(pThread, L, ctValues);
    CScriptRun run(L, SCR_WATCHDOG_COUNT, FALSE);
    if (lua_pcall(L, ctValues, 0, 0) != 0) lua_pop(L, 1);
    return;
  }
  if (ulFlags & SCR_RUN_SILENT) return;
  const int iType = lua_type(pThread, -1);
  if (iType != LUA_TSTRING && iType != LUA_TNUMBER) return;
  conError("Lua error: %1\n", lua_tostring(pThread, -1));
  LogTraceback(pThread);
}

// Compiles the text and runs it on a new thread until it ends or first yields. TRUE covers both
// outcomes; FALSE means it was refused, did not compile or ended with an error. It empties the
// main stack, so callers must keep nothing there.
BOOL CLuaScheduler::RunChunk(const char *strText, const CStaticStackArray<SScriptVariable> *pasv, ULONG ulFlags) {
  lua_State *L = lsch_pState;
  if (L == nullptr || strText == nullptr || !MayNest()) return FALSE;
  // A console command is a step of its own; one run from inside a script
  // is not (a script could refill its own budget so).
  if (lsch_senvScriptEnvironment == SENV_CONSOLE && !scrIsRunOpen(L)) scrBeginScriptStep(L);
  MakeCurrent();
  if (luaL_loadbuffer(L, strText, strlen(strText), strText) != 0) {
    if (!(ulFlags & SCR_RUN_SILENT)) conError("Lua error: %1\n", lua_isstring(L, -1) ? lua_tostring(L, -1) : "");
    lua_settop(L, 0);
    RestoreCurrent();
    return FALSE;
  }
  lua_State *pThread = lua_newthread(L);
  const INDEX iRecord = lsch_alcCoroutines.Count();
  CLuaCoroutine &lc = lsch_alcCoroutines.Push();
  lc.lc_lcsState = LCS_RUNNING;
  lc.lc_pThread = pThread;
  lc.lc_ulFlags = ulFlags;
  // The thread is used as a key in the reference table, which keeps a yielded coroutine from being
  // collected once the main stack is cleared. scrUnpersistObjectReferences carries these keys over
  // when a state is restored.
  lua_getfield(L, LUA_REGISTRYINDEX, SCR_REG_OBJECTREFERENCES);
  lua_pushvalue(L, -2);
  lua_pushboolean(L, 1);
  lua_rawset(L, -3);
  lua_pop(L, 1);
  lua_pushvalue(L, -2);
  lua_xmove(L, pThread, 1);
  lua_settop(L, 0);
  if (lsch_senvScriptEnvironment == SENV_WORLD) {
    // The environment is made on the main stack, then given to the chunk.
    lua_pushvalue(pThread, 1);
    // Both stacks hold the same function, so an environment set through this copy also applies to
    // the one waiting on the thread.
    lua_xmove(pThread, L, 1);
    PrepareEnvironment(pasv);
    lua_settop(L, 0);
  }
  int iStatus;
  {
    CScriptRun run(L, SCR_WATCHDOG_COUNT, (ulFlags & SCR_RUN_SILENT) != 0);
    iStatus = ResumeThread(pThread, 0);
  }
  const BOOL bResult = iStatus == 0 || iStatus == LUA_YIELD;
  // A yielded coroutine keeps its stack and its entry in the reference table. Only its record
  // goes, since that stands for a run in progress.
  if (iStatus != LUA_YIELD) EndCoroutine(iRecord, iStatus, pThread, ulFlags);
  lsch_alcCoroutines.Pop();
  lua_settop(L, 0);
  RestoreCurrent();
  return bResult;
}

// Called from Lua with the coroutine at index 1 and its arguments behind it; L is the thread that
// asks. The target runs with the flags of the innermost open run, so whatever a silent chunk
// resumes is silent too.
void CLuaScheduler::Resume(lua_State *L) {
  if (CODEGUARD_CHECK(lsch_alcCoroutines.Count() == 0)) return;
  if (lua_type(L, 1) != LUA_TTHREAD) {
    conError("Lua error: tried to resume a non-coroutine!\n");
    return;
  }
  if (!MayNest()) return;
  lua_State *pTarget = lua_tothread(L, 1);
  const CLuaCoroutine &lcCaller = lsch_alcCoroutines[lsch_alcCoroutines.Count() - 1];
  // Flags and allowance are copied before the Push below, which may move the array and leave
  // lcCaller pointing at old memory.
  const ULONG ulFlags = lcCaller.lc_ulFlags;
  // What the step's processing resumes is a run of its own; what a script
  // resumes works on the script's allowance.
  const SQUAD sqAllowance = lcCaller.lc_bProcessing ? SCR_WATCHDOG_COUNT : SCR_SHARED_ALLOWANCE;
  const INDEX iRecord = lsch_alcCoroutines.Count();
  CLuaCoroutine &lc = lsch_alcCoroutines.Push();
  lc.lc_lcsState = LCS_RUNNING;
  lc.lc_pThread = pTarget;
  lc.lc_ulFlags = ulFlags;
  // Everything above the coroutine is an argument: with a stack height of 3, two values move to
  // the target.
  const int ctArguments = lua_gettop(L) - 1;
  if (!lua_checkstack(pTarget, ctArguments + 1)) {
    lsch_alcCoroutines.Pop();
    return;
  }
  lua_xmove(L, pTarget, ctArguments);
  int iStatus;
  {
    CScriptRun run(L, sqAllowance, (ulFlags & SCR_RUN_SILENT) != 0);
    iStatus = ResumeThread(pTarget, ctArguments);
  }
  if (iStatus != LUA_YIELD) EndCoroutine(iRecord, iStatus, pTarget, ulFlags);
  lsch_alcCoroutines.Pop();
  // A shared allowance that was spent ends the starter too.
  scrContinueEnding(L);
}

// One step of the world at time tm: signals the due timers, lets the Lua side resume the
// coroutines whose filters were met, then clears the signals. The time set here is also the base
// for delays registered until the next step.
void CLuaScheduler::ProcessSignaledFilters(Time tm) {
  lua_State *L = lsch_pState;
  if (L == nullptr) return;
  lsch_tmCurrentTime = tm;
  scrBeginScriptStep(L);
  MakeCurrent();
  // Counted before any signal, so a filter that registers itself again without delay cannot keep
  // the loop going. Due times 5, 8 and 12 at time 8 give two rounds.
  INDEX ctDue = 0;
  while (ctDue < lsch_ateTimerEvents.Count() && lsch_ateTimerEvents[ctDue].te_tmEventDue <= lsch_tmCurrentTime) ctDue++;
  for (INDEX i = 0; i < ctDue && lsch_ateTimerEvents.Count() > 0; i++) {
    // The number is copied because the filter may add or remove timers, which shifts the list
    // under index 0.
    const SLONG slTimer = lsch_ateTimerEvents[0].te_slId;
    SignalTimer(slTimer);
    // The signalled timer leaves the list (unless the filter took it out).
    for (INDEX iTimer = 0; iTimer < lsch_ateTimerEvents.Count(); iTimer++) {
      if (lsch_ateTimerEvents[iTimer].te_slId != slTimer) continue;
      for (INDEX j = iTimer + 1; j < lsch_ateTimerEvents.Count(); j++) lsch_ateTimerEvents[j - 1] = lsch_ateTimerEvents[j];
      lsch_ateTimerEvents.Pop();
      break;
    }
  }
  const INDEX iRecord = lsch_alcCoroutines.Count();
  lsch_alcCoroutines.Push() = CLuaCoroutine();
  // This thread gets no entry in the reference table. It lives only through its place on the main
  // stack, which is cleared after the processing.
  lua_State *pThread = lua_newthread(L);
  lsch_alcCoroutines[iRecord].lc_pThread = pThread;
  // Tells Resume that coroutines started from here each get a full allowance instead of sharing
  // one.
  lsch_alcCoroutines[iRecord].lc_bProcessing = TRUE;
  if (PushSchedulerField("lschProcessSignaledFilters")) {
    lua_xmove(L, pThread, 1);
    // Errors of the processing end it silently. Its own work is held by the
    // step's budget only: each coroutine it resumes has an allowance.
    CScriptRun run(L, SCR_STEP_BUDGET, FALSE);
    ResumeThread(pThread, 0);
  }
  lsch_alcCoroutines.Pop();
  lua_settop(L, 0);
  // Runs whatever came of the processing, so signals of this step do not carry over after an
  // error.
  if (PushSchedulerField("lschClearSignaledFilters")) {
    CScriptRun run(L, SCR_WATCHDOG_COUNT, FALSE);
    lua_pcall(L, 0, 0, 0);
  }
  lua_settop(L, 0);
  RestoreCurrent();
}

// Time counts in units of 1/4294967296 second, so 1.5 seconds are 6442450944 units. The delay
// starts at the time of the last processed step, not at the moment of the call. The returned
// number is the key for the filter in lsch_timerEventsTable.
SLONG CLuaScheduler::RegisterDelayEvent(FLOAT fSeconds) {
  const FLOAT fUnits = (FLOAT)((double)fSeconds * 4294967296.0);
  const Time tmDue = lsch_tmCurrentTime + Time{(SQUAD)std::llround((double)fUnits)};
  CTimerEvent te;
  te.te_slId = lsch_slNextTimer++;
  te.te_tmEventDue = tmDue;
  INDEX iAt = 0;
  while (iAt < lsch_ateTimerEvents.Count() && lsch_ateTimerEvents[iAt].te_tmEventDue < tmDue) iAt++;
  // The list stays sorted by due time, which ProcessSignaledFilters relies on when it counts from
  // the front. A new timer goes before those due at the same time: 8 added to 5, 8, 12 lands at
  // index 1, and the later ones move up from the back.
  lsch_ateTimerEvents.Push();
  for (INDEX i = lsch_ateTimerEvents.Count() - 1; i > iAt; i--) lsch_ateTimerEvents[i] = lsch_ateTimerEvents[i - 1];
  lsch_ateTimerEvents[iAt] = te;
  return te.te_slId;
}

// Takes the timer out of the list and its filter out of the Lua table. A number that is not in the
// list changes nothing.
void CLuaScheduler::UnregisterDelayEvent(SLONG slTimer) {
  for (INDEX i = 0; i < lsch_ateTimerEvents.Count(); i++) {
    if (lsch_ateTimerEvents[i].te_slId != slTimer) continue;
    for (INDEX j = i + 1; j < lsch_ateTimerEvents.Count(); j++) lsch_ateTimerEvents[j - 1] = lsch_ateTimerEvents[j];
    lsch_ateTimerEvents.Pop();
    lua_State *L = lsch_pState;
    if (!PushSchedulerField("lsch_timerEventsTable") || !lua_istable(L, -1)) {
      lua_settop(L, lua_gettop(L) > 0 && !lua_istable(L, -1) ? lua_gettop(L) - 1 : lua_gettop(L));
      conError("Timer event %1 could not be unregistered as there is no global timer event filters table \"%2\"\n", slTimer,
               "lsch_timerEventsTable");
      return;
    }
    lua_pushnil(L);
    lua_rawseti(L, -2, slTimer);
    lua_pop(L, 1);
    return;
  }
}

// Hands the timer's filter to lschFilterSignaled, registers it again if it repeats, and then
// empties the old slot. The list entry is left to ProcessSignaledFilters. Errors in the filter's
// functions are dropped, and the stack returns to its old height.
void CLuaScheduler::SignalTimer(SLONG slTimer) {
  lua_State *L = lsch_pState;
  const int iTop = lua_gettop(L);
  if (!PushSchedulerField("lsch_timerEventsTable") || !lua_istable(L, -1)) {
    lua_settop(L, iTop);
    conError("Timer event %1 could not be signaled as there is no global timer event filters table \"%2\"\n", slTimer,
             "lsch_timerEventsTable");
    return;
  }
  const int iTable = lua_gettop(L);
  lua_rawgeti(L, iTable, slTimer);
  if (!lua_istable(L, -1)) {
    lua_settop(L, iTop);
    conError("Timer event %1 could not be signaled as there is no registered filter or filter is invalid.\n", slTimer);
    return;
  }
  const int iFilter = lua_gettop(L);
  // A filter is the script's table: its functions are script code.
  CScriptRun run(L, SCR_WATCHDOG_COUNT, FALSE);
  if (PushSchedulerField("lschFilterSignaled")) {
    lua_pushvalue(L, iFilter);
    lua_pushboolean(L, 1);
    if (lua_pcall(L, 2, 0, 0) != 0) lua_pop(L, 1);
  }
  lua_getfield(L, iFilter, "shouldRepeat");
  // Only a real boolean true repeats; a number or string, which Lua itself would count as true,
  // does not.
  const BOOL bRepeat = lua_type(L, -1) == LUA_TBOOLEAN && lua_toboolean(L, -1);
  lua_pop(L, 1);
  if (bRepeat) {
    lua_getfield(L, iFilter, "Register");
    lua_pushvalue(L, iFilter);
    if (lua_pcall(L, 1, 0, 0) != 0) lua_pop(L, 1);
  }
  // A repeated registration gets a new number from RegisterDelayEvent, so emptying this slot does
  // not remove the new filter.
  lua_pushnil(L);
  lua_rawseti(L, iTable, slTimer);
  lua_settop(L, iTop);
}

// Takes over pseParameters in every case: they are deleted here if the event cannot be sent,
// otherwise Lua owns them. A handle whose object is gone sends the event without an object.
void CLuaScheduler::SignalEvent(const ULONG *pulHandle, const IDENT &idEvent, CScriptEvent *pseParameters) {
  lua_State *L = lsch_pState;
  if (L == nullptr || !PushSchedulerField("SignalEvent") || lua_isnil(L, -1)) {
    if (L != nullptr) lua_settop(L, 0);
    conError("Could not signal \"%1\" event because \"SignalEvent\" function isn't loaded in lua state!\n", idEvent);
    if (pseParameters != nullptr) mdDeleteObject(pseParameters->mdGetDataType(), pseParameters);
    return;
  }
  // Starts at 1 for the event name, which is always passed. With both an object and parameters the
  // call has three arguments, in the order object, name, parameters.
  int ctArguments = 1;
  CObject *pobj = pulHandle != nullptr ? static_cast<CObject *>(hndObjectFromHandle(*pulHandle)) : nullptr;
  if (pobj != nullptr) {
    scrPushObject(L, CMetaHandle::FromValue(*pulHandle, pobj->mdGetDataType()));
    ctArguments++;
  }
  lua_pushstring(L, idEvent.GetName());
  if (pseParameters != nullptr) {
    scrPushLuaOwnedObject(L, CMetaPointer(pseParameters->mdGetDataType(), pseParameters));
    ctArguments++;
  }
  MakeCurrent();
  {
    CScriptRun run(L, SCR_WATCHDOG_COUNT, FALSE);
    lua_pcall(L, ctArguments, 0, 0);
  }
  RestoreCurrent();
  lua_settop(L, 0);
}

// Asks the Lua side whether anything waits for the event. An error in the call counts as not
// needed. Unlike in SignalEvent, a missing object is passed as nil, so the call always has two
// arguments.
BOOL CLuaScheduler::IsEventNeeded(const ULONG *pulHandle, const IDENT &idEvent) {
  lua_State *L = lsch_pState;
  if (L == nullptr) return FALSE;
  CObject *pobj = pulHandle != nullptr ? static_cast<CObject *>(hndObjectFromHandle(*pulHandle)) : nullptr;
  // No script ever received the object, so none can wait on it.
  if (pobj != nullptr && lsch_plrtReferenceTable->Find(*pulHandle) < 0) return FALSE;
  if (!PushSchedulerField("lschIsEventNeeded")) return FALSE;
  if (pobj != nullptr) {
    scrPushObject(L, CMetaHandle::FromValue(*pulHandle, pobj->mdGetDataType()));
  } else {
    lua_pushnil(L);
  }
  lua_pushstring(L, idEvent.GetName());
  MakeCurrent();
  BOOL bNeeded = FALSE;
  {
    CScriptRun run(L, SCR_WATCHDOG_COUNT, FALSE);
    if (lua_pcall(L, 2, 1, 0) == 0) bNeeded = lua_toboolean(L, -1);
  }
  RestoreCurrent();
  // Clears the whole main stack, not only what was pushed here, so callers must not keep values on
  // it across this call.
  lua_settop(L, 0);
  return bNeeded;
}

void CLuaScheduler::ReleaseObjectReference(ULONG ulHandle) { scrReleaseObject(lsch_pState, lsch_plrtReferenceTable, ulHandle); }

CDataType *CLuaScheduler::mdGetDataType(void) const { return mdTypeOf<CLuaScheduler>(); }

namespace {
constexpr SDeclEnumEntry _adeeCoroutineState[] = {
  {LCS_INVALID, "LCS_INVALID", ""},
  {LCS_DEAD, "LCS_DEAD", ""},
  {LCS_RUNNING, "LCS_RUNNING", ""},
  {LCS_BLOCKED, "LCS_BLOCKED", ""},
};
constexpr SDeclRecord _adrLuaScheduler[] = {
  mdEnum<ELuaCoroutineState>("ELuaCoroutineState", _adeeCoroutineState),
};
}  // namespace
MD_DECLARE_BLOCK("ScriptLua", "ScriptLua/LuaScheduler", _adrLuaScheduler);
