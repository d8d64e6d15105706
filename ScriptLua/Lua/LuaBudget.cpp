#include "ScriptLua/Lua/LuaBudget.h"
#include "ScriptLua/Lua/LuaState.h"
#include "Engine/Base/Log/Log.h"
#include "Platform/PlatformSignals.h"
#include "lua.h"
#include "lstate.h"

namespace {

// Where the running code was, for the message: each line ends with a line
// break, so that no later message continues it.
void LogWhere(lua_State *L) {
  lua_Debug ar;
  if (!lua_getstack(L, 0, &ar) || !lua_getinfo(L, "Snl", &ar)) return;
  if (ar.namewhat != nullptr && ar.namewhat[0] != 0) {
    conError("Stack traceback:\nIn %1 %2 function '%3'  \n", ar.namewhat, ar.what, ar.name != nullptr ? ar.name : "?");
  }
  if (ar.source != nullptr) {
    if (ar.source[0] == '@') {
      conError("In %1 function. File '%2', line %3)\n", ar.what, ar.source + 1, ar.currentline);
    } else {
      conError("In %1 function (line %2) :\n%3\n", ar.what, ar.currentline, ar.short_src);
    }
  }
}

// The first time a run's allowance or the step's budget is spent.
void ReportEnd(lua_State *L, SScriptBudget &sb, BOOL bStepSpent) {
  if (sb.sb_bSilent) return;
  if (bStepSpent) {
    if (sb.sb_bStepReported) return;
    sb.sb_bStepReported = TRUE;
  }
  conError("Lua error: Lua script execution was too long! Stopping the script!\n");
  LogWhere(L);
}

// Charges the units; ends the running code when the budget is spent, the run
// is being ended already or the program is asked to quit.
void Charge(lua_State *L, size_t ctUnits) {
  SScriptBudget &sb = *scrGetBudget(L);
  if (!sb.sb_bRunEnded) {
    if (pltIsQuitRequested()) {
      sb.sb_bRunEnded = TRUE;
    } else {
      const SQUAD sqUnits = ctUnits > (size_t)SCR_STEP_BUDGET ? (SQUAD)SCR_STEP_BUDGET + 1 : (SQUAD)ctUnits;
      sb.sb_sqRunLeft -= sqUnits;
      BOOL bStepSpent = FALSE;
      if (sb.sb_ctOpenRuns > 0) {
        sb.sb_sqStepLeft -= sqUnits;
        bStepSpent = sb.sb_sqStepLeft < 0;
      }
      if (sb.sb_sqRunLeft < 0 || bStepSpent) {
        sb.sb_bRunEnded = TRUE;
        ReportEnd(L, sb, bStepSpent && sb.sb_sqRunLeft >= 0);
      }
    }
  }
  // Raised only where a protected call runs; the message stands in the slot
  // above the running frame, as the library's own errors do.
  if (sb.sb_bRunEnded && L->errorJmp != nullptr) {
    lua_pushliteral(L, "Lua script execution was stopped");
    lua_killerror(L);
  }
}

void BudgetHook(lua_State *L, lua_Debug *) { Charge(L, SCR_HOOK_INTERVAL); }

size_t BudgetWork(lua_State *L, size_t ctUnits) {
  Charge(L, ctUnits);
  return scrGetLuaMemoryCeiling();
}

}  // namespace

void scrInstallBudget(lua_State *L) {
  SScriptBudget &sb = *scrGetBudget(L);
  sb = SScriptBudget();
  sb.sb_bInstalled = TRUE;
  lua_setworkf(L, BudgetWork);
  scrSetBudgetHook(L);
}

void scrSetBudgetHook(lua_State *pThread) {
  if (scrGetBudget(pThread)->sb_bInstalled) lua_sethook(pThread, BudgetHook, LUA_MASKCOUNT, SCR_HOOK_INTERVAL);
}

void scrBeginScriptStep(lua_State *L) {
  SScriptBudget &sb = *scrGetBudget(L);
  sb.sb_sqStepLeft = SCR_STEP_BUDGET;
  sb.sb_bStepReported = FALSE;
  if (sb.sb_ctOpenRuns > 0) return;
  sb.sb_sqRunLeft = SCR_WATCHDOG_COUNT;
  sb.sb_bRunEnded = FALSE;
}

BOOL scrIsRunOpen(lua_State *L) { return scrGetBudget(L)->sb_ctOpenRuns > 0; }

void scrContinueEnding(lua_State *L) {
  if (scrGetBudget(L)->sb_bRunEnded) Charge(L, 0);
}

CScriptRun::CScriptRun(lua_State *L, SQUAD sqAllowance, BOOL bSilent) : sr_psb(scrGetBudget(L)) {
  SScriptBudget &sb = *sr_psb;
  sr_bOwnAllowance = sqAllowance != SCR_SHARED_ALLOWANCE || sb.sb_ctOpenRuns == 0;
  sr_sqOuterLeft = sb.sb_sqRunLeft;
  sr_bOuterEnded = sb.sb_bRunEnded;
  sr_bOuterSilent = sb.sb_bSilent;
  if (sr_bOwnAllowance) {
    sb.sb_sqRunLeft = sqAllowance != SCR_SHARED_ALLOWANCE ? sqAllowance : SCR_WATCHDOG_COUNT;
    sb.sb_bRunEnded = FALSE;
  }
  sb.sb_bSilent = bSilent;
  sb.sb_ctOpenRuns++;
}

CScriptRun::~CScriptRun() {
  SScriptBudget &sb = *sr_psb;
  sb.sb_ctOpenRuns--;
  sb.sb_bSilent = sr_bOuterSilent;
  if (sb.sb_ctOpenRuns == 0) {
    // Outside runs: a fresh allowance.
    sb.sb_sqRunLeft = SCR_WATCHDOG_COUNT;
    sb.sb_bRunEnded = FALSE;
  } else if (sr_bOwnAllowance) {
    sb.sb_sqRunLeft = sr_sqOuterLeft;
    sb.sb_bRunEnded = sr_bOuterEnded;
  }
}
