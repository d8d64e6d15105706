#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Physics/Domains/PhysicsDomain.h"
#include "Engine/Files/GameData/SavedGameWorld.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/SyncLists.h"
#include "Engine/Rendering/Domains/DecalDomain.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Debug/Testing/Benchmark.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"
#include "Game/Loading/WorldLoader.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Network/Demos/DemoRecorder.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include <algorithm>
#include <limits>

CSimulation::CSimulation() { sim_pwlLoader = memNewObject<CWorldLoader>(); }

CSimulation::~CSimulation() {
  if (simGetCurrentSimulation() == this) {
    wldSetCurrentWorld(nullptr, TRUE);
    simSetCurrentSimulation(nullptr);
  }
  memDeleteObject(sim_pwlLoader);
  sim_pwlLoader = nullptr;
  sim_ampCarried.Clear();
  sim_pwoCarryOver = nullptr;
  sim_strName.Clear();
  sim_strWorldName.Clear();
  sim_pwoWorld = nullptr;
}

CWorld *CSimulation::GetWorld(void) { return sim_pwoWorld.Get(); }

CString CSimulation::GetName(void) const { return !sim_strName.IsEmpty() ? sim_strName : sim_strWorldName; }

void CSimulation::RequestWorld(const CString &strWorld, CSavedGame *psgSaved, INDEX iCredentials) {
  // A saved game is loaded only when the world its comment names is the one
  // its signed data names.
  if (psgSaved != nullptr) {
    CExceptionContext ec;
    savReadWorldFileOfSavedGame_t(ec, strWorld);
    if (ec.HasException()) {
      // A damaged or foreign saved game: the player is told, nothing loads.
      conError("%1\n", ec.GetText());
      prjReportWorldLoadFailure("Message.Simulation.WorldLoadFailed", psgSaved, strWorld);
      return;
    }
  }
  sim_pwlLoader->Request(strWorld, iCredentials);
  sim_psgSavedGame = psgSaved;
  sim_bLoadNotified = FALSE;
}

void CSimulation::ChangeWorld(const CString &strWorld, INDEX iValue) {
  conTrace("Changing over to %1\n", strWorld);
  RequestWorld(strWorld, nullptr);
  sim_bChangePending = TRUE;
  sim_iChangeValue = iValue;
}

// The world of the simulation made current (activated), unless it is already.
static void MakeCurrent(CWorld *pwo) {
  if (!wldIsCurrentWorld(pwo) || pwo == nullptr) wldSetCurrentWorld(pwo, TRUE);
}

// The settings are console variables: a value that is not a number goes to
// the lower bound like one below it.
static FLOAT ClampSetting(FLOAT f, FLOAT fLow, FLOAT fHigh) {
  if (!(f >= fLow)) return fLow;
  return f > fHigh ? fHigh : f;
}

static void ClampSettings(void) {
  sim_fMinimumTick = ClampSetting(sim_fMinimumTick, 0.001f, 0.1f);
  sim_fMaximumTick = ClampSetting(sim_fMaximumTick, sim_fMinimumTick, 0.1f);
  sim_fFixedRate = ClampSetting(sim_fFixedRate, 0.0f, std::numeric_limits<FLOAT>::infinity());
  simRealTimeFactor = ClampSetting(simRealTimeFactor, 0.0f, std::numeric_limits<FLOAT>::infinity());
}

void CSimulation::Step(void) {
  MakeCurrent(GetWorld());
  if (!UpdateWorldLoading()) {
    wldStopSyncLists();
    return;
  }
  if (GetWorld() == nullptr) return;

  if (bmk_bBenchmarkDemos && netIsPlayingDemo() && !bmkIsBenchmarking() && !bmkIsBeforeEndTime()) {
    bmkStartBenchmark(2.0f, 0.0f);
  }
  ClampSettings();
  sim_ctSteps++;
  AdvanceTargetTime();

  // As many ticks as the target's lead asks, each at most the maximum tick,
  // so that game time keeps the real clock however slow the frames are. A
  // lead of more than SIM_CATCH_UP_LIMIT (a stall: a load, a debugger, a
  // machine that slept) is dropped rather than run in one burst.
  const Time tmLimit = sim_tmCurrent + simSecondsToTime(SIM_CATCH_UP_LIMIT);
  if (sim_tmTarget.value > tmLimit.value) {
    sim_dDroppedSeconds += timToSeconds(sim_tmTarget - tmLimit);
    sim_tmTarget = tmLimit;
  }
  for (;;) {
    FLOAT fTick = timToSeconds(sim_tmTarget - sim_tmCurrent);
    fTick = std::min(fTick, sim_fMaximumTick);
    fTick = std::max(fTick, 0.0f);
    // The target keeps its lead until a whole minimum tick is due.
    if (sim_fMinimumTick > fTick) break;
    RunTick(fTick);
    // A tick that ended the world, asked for another one or paused the game
    // ends the frame's ticks (the next step loads first); what is left of
    // the lead is dropped, as a pause builds up none.
    if (GetWorld() == nullptr || sim_pwlLoader->IsRequested() || sim_bPaused) {
      sim_tmTarget = sim_tmCurrent;
      break;
    }
  }
}

void CSimulation::RunTick(FLOAT fTick) {
  MakeCurrent(GetWorld());
  sim_tmPrevious = sim_tmCurrent;
  sim_fLastTickLength = fTick;
  sim_tmCurrent = sim_tmPrevious + simSecondsToTime(fTick);
  timSetCurrentTime(prjGetCurrentTime());

  sim_bInStep = TRUE;
  if (dbgIsDebuggingAllowed()) dbgExpireDebugObjects(sim_tmCurrent);
  // The demo stamps what this tick sends with its time.
  demSetStepTime(sim_tmCurrent);
  // Each phase addresses the world as it is now (a phase may have replaced
  // it). Physics runs between the entities' steps and their post-physics
  // steps.
  CWorld *pwo = GetWorld();
  // Navigation first: this frame's queries see the cuts of last frame's hits.
  if (pwo != nullptr && pwo->wo_pndNavigation != nullptr) pwo->wo_pndNavigation->Step();
  pwo = GetWorld();
  if (pwo != nullptr && pwo->wo_pddDecals != nullptr) pwo->wo_pddDecals->Step();
  prfSetFrameSection(1);
  pwo = GetWorld();
  if (pwo != nullptr && pwo->wo_psdScripting != nullptr) pwo->wo_psdScripting->Step();
  prfSetFrameSection(2);
  pwo = GetWorld();
  if (pwo != nullptr && pwo->wo_ppdPhysics != nullptr) pwo->wo_ppdPhysics->Step();
  prfSetFrameSection(1);
  pwo = GetWorld();
  if (pwo != nullptr && pwo->wo_psdScripting != nullptr) {
    pwo->wo_psdScripting->PostPhysicsStep();
    pwo = GetWorld();
    if (pwo != nullptr && pwo->wo_psdScripting != nullptr) pwo->wo_psdScripting->DeleteScheduledEntities();
  }
  sim_bInStep = FALSE;
}

void CSimulation::AdvanceTargetTime(void) {
  const Time tmNow = timGetRealTime();
  FLOAT fAdvance = 0.0f;
  CNetworkInterface *pni = netGetNetworkInterface();
  // A saving job reads the world on its own thread meanwhile: no tick may
  // change it, so a held world advances as little as a paused one.
  const BOOL bHeld = sim_bPaused || svgIsWorldHeldForSaving();
  if (!bHeld && (!sim_bInterfacePause || (pni != nullptr && !pni->IsLocal()))) {
    fAdvance = sim_fFixedRate > 0.0f ? 1.0f / sim_fFixedRate : timToSeconds(tmNow - sim_tmLastReal);
    fAdvance *= simRealTimeFactor;
  }
  // A clock that went back advances nothing.
  fAdvance = std::clamp(fAdvance, 0.0f, 10000.0f);
  sim_tmTarget = sim_tmTarget + simSecondsToTime(fAdvance);
  sim_tmLastReal = tmNow;
}

BOOL CSimulation::IsRunning(void) { return sim_bWorldRunning && GetWorld() != nullptr; }
BOOL CSimulation::HasWorld(void) { return GetWorld() != nullptr; }
BOOL CSimulation::IsLoadingWorld(void) { return sim_pwlLoader != nullptr && sim_pwlLoader->IsRequested(); }
CString CSimulation::GetWorldFileName(void) { return GetWorld() != nullptr ? sim_strWorldName : CString(); }

void CSimulation::Save_t(CExceptionContext &ec, CStream &strm) {
  CWorld *pwo = GetWorld();
  CResourceFile *prf = pwo != nullptr ? pwo->GetFile() : nullptr;
  if (!IsRunning() || IsLoadingWorld() || prf == nullptr) {
    ec.SetErrorF("Cannot save simulation state - not within a valid simulation.");
    return;
  }
  // Only a prepared world is saved: one in a file of its own.
  if (CODEGUARD_CHECK(!simIsRunnableWorldFile(prf))) {
    ec.SetErrorF("Cannot save simulation state - not within a valid simulation.");
    return;
  }
  // What a restore reads back: the clock, the version of the world and its
  // source file name.
  if (pwo->wo_pwsdSaveData == nullptr) {
    pwo->wo_pwsdSaveData = memNewObject<CWorldSaveData>();
    CWorldSaveCounter *pwsc = pwo->wo_pwscSaveCounter.Get();
    pwo->wo_pwsdSaveData->wsd_ulSaveCounter = pwsc != nullptr ? pwsc->wsc_ulSaveCounter : 0xFFFFFFFFUL;
    pwo->wo_pwsdSaveData->wsd_strWorldFN = wldMakeSourceFileName(sim_strWorldName);
  }
  pwo->wo_pwsdSaveData->wsd_tmSimTime = sim_tmCurrent;
  ULONG *pulStockOperation = thrGetStockOperationFlag();
  const ULONG ulWasStockOperation = *pulStockOperation;
  *pulStockOperation = 1;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CResourceFile>(), prf);
  *pulStockOperation = ulWasStockOperation;
}

CString prjGetWorldFileName(void) {
  CSimulation *psim = simGetCurrentSimulation();
  if (psim == nullptr) {
    IProjectInstance *ppi = sysGetCurrentInstance();
    psim = ppi != nullptr ? ppi->GetSimulation() : nullptr;
  }
  if (psim == nullptr || !psim->IsRunning()) return CString();
  return psim->GetWorldFileName();
}
