// The simulation settings, the current simulation and the timer query that
// tells the script interfaces whether a game clock runs.

#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Game/Project/Running/ProjectTimer.h"

// The script binding's query of the game clock (ScriptLua/Interface/
// LuaScriptInterface.h, which needs the Lua headers).
typedef const void *(*FGetCurrentTimer)(void);
void scrSetCurrentTimerQuery(FGetCurrentTimer pfQuery);

FLOAT sim_fFixedRate = 0.0f;
FLOAT sim_fMinimumTick = 0.001f;
FLOAT sim_fMaximumTick = 0.1f;
INDEX bmk_bBenchmarkDemos = 0;
INDEX sim_iRunWorldInPlace = 1;
BOOL sim_bSpawnMaskFilter = FALSE;
INDEX sim_iGameModeIndex = 0;
INDEX net_bBlockStockCleanup = 0;

static constexpr SDeclRecord _adrSimulation[] = {
  MD_GLOBAL(sim_fFixedRate, "FLOAT").Flags(MDGF_CONSOLEVAR),
  MD_GLOBAL(sim_fMinimumTick, "FLOAT").Flags(MDGF_CONSOLEVAR),
  MD_GLOBAL(sim_fMaximumTick, "FLOAT").Flags(MDGF_CONSOLEVAR),
  MD_GLOBAL(bmk_bBenchmarkDemos, "INDEX").Flags(MDGF_CONSOLEVAR),
  MD_GLOBAL(net_bBlockStockCleanup, "INDEX").Flags(MDGF_CONSOLEVAR),
};
MD_DECLARE_BLOCK("Engine", "World/Simulation", _adrSimulation);

namespace {

CSimulation *sim_psimCurrent = nullptr;

const void *CurrentTimer(void) { return prjGetCurrentTimer(); }

// The world interfaces persist their Lua state only while a game clock runs.
struct SRegisterTimerQuery {
  SRegisterTimerQuery() { scrSetCurrentTimerQuery(CurrentTimer); }
} sim_rtqAtStart;

}  // namespace

void simSetCurrentSimulation(CSimulation *psim) {
  if (sim_psimCurrent != nullptr) wldSetCurrentWorld(nullptr, TRUE);
  sim_psimCurrent = psim;
  if (psim == nullptr) return;
  // A test or tool may have put its own query in place meanwhile.
  scrSetCurrentTimerQuery(CurrentTimer);
  wldSetCurrentWorld(psim->GetWorld(), TRUE);
}

CSimulation *simGetCurrentSimulation(void) { return sim_psimCurrent; }

CString simGetCurrentSimulationName(void) {
  if (CODEGUARD_CHECK(sim_psimCurrent == nullptr)) return CString();
  return sim_psimCurrent->GetName();
}
