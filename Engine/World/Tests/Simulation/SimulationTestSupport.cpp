/*
 * Gives the simulation tests real time that is moved by hand, entities that count what happens to
 * them, and world files to load. The counts go to one static set of notes that SetUp clears for
 * each test. A test needs a simulation in m_psim before it calls Frame, which moves the clock,
 * steps once and returns how far simulation time got. For a load, WriteEntityWorld puts a file on
 * disk and StepUntilRunning steps the simulation while the loader works. TearDown deletes the
 * simulation first, then puts the global settings back.
 */
#include "Engine/World/Tests/Simulation/SimulationTestSupport.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/Files/Stock/ResourceLoader.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Game/Loading/WorldLoader.h"
#include "Game/Project/Running/ProjectGame.h"
#include <cmath>

static constexpr SDeclRecord _adrSimulationTest[] = {
  mdStruct<CSimTestEntity>("CSimTestEntity").Base("CBaseEntity"),
  mdStruct<CSimTestWorldInfo>("CSimTestWorldInfo").Base("CBaseEntity"),
};
MD_DECLARE_BLOCK("SimulationTest", "Types", _adrSimulationTest);

SSimTestNotes &simtGetNotes(void) {
  static SSimTestNotes stn;
  return stn;
}

void CSimTestEntity::mdPostRead(void) {
  CBaseEntity::mdPostRead();
  // Read on the loader's thread; counted under no lock, the main thread
  // looks only after the load has finished.
  if (resIsLoaderThread()) simtGetNotes().stn_ctReadOnLoader++;
  else simtGetNotes().stn_ctReadElsewhere++;
}

void CSimTestEntity::OnBoot(void) {
  CBaseEntity::OnBoot();
  simtGetNotes().stn_ctBoots++;
  StartStepping(0);
}

void CSimTestEntity::OnStep(void) {
  SSimTestNotes &stn = simtGetNotes();
  stn.stn_ctSteps++;
  CSimulation *psim = simGetCurrentSimulation();
  // No current simulation counts as outside a tick too; testing for null first keeps IsInStep from
  // being called through it.
  if (psim == nullptr || !psim->IsInStep()) stn.stn_ctStepsOutsideTick++;
  stn.stn_afStepTimes.push_back(timToSeconds(prjGetCurrentTime()));
}

void CSimTestEntity::OnAfterRestore(void) { simtGetNotes().stn_ctAfterRestore++; }

void CSimTestWorldInfo::StartWorld(void) { simtGetNotes().stn_ctWorldStarts++; }

// Starts at 1000 seconds and is not set back between tests, so a test should compare with Clock()
// and not with a fixed reading.
static Time simt_tmClock{(SQUAD)1000 << 32};
static Time SimtReadClock(void) { return simt_tmClock; }

Time &SimulationFixture::Clock(void) { return simt_tmClock; }

// A second is 2^32 units of Time: 0.5 adds 2147483648, and 0.05 adds 214748365, rounded from
// 214748364.8.
void SimulationFixture::AdvanceClock(DOUBLE dSeconds) {
  Clock().value += (SQUAD)std::llround(dSeconds * 4294967296.0);
}

void SimulationFixture::SetUp() {
  WorldFixture::SetUp();
  // SetUp runs for each test, but the module is declared once for the process.
  if (modFindModule("SimulationTest") == nullptr) mdDeclareModule("SimulationTest");
  m_pwoKeep = m_pwo;
  timSetRealTimeSource(SimtReadClock);
  simtGetNotes().Clear();
  // The fixtures keep their module files by raw pointers: a stopped world
  // must not clean the stock up under them.
  net_bBlockStockCleanup = 1;
}

void SimulationFixture::TearDown() {
  delete m_psim;
  m_psim = nullptr;
  simSetCurrentSimulation(nullptr);
  timSetRealTimeSource(nullptr);
  // Fixed values, not ones noted in SetUp, so what a test set here does not reach the next test.
  sim_fFixedRate = 0.0f;
  sim_fMinimumTick = 0.001f;
  sim_fMaximumTick = 0.1f;
  simRealTimeFactor = 1.0f;
  net_bBlockStockCleanup = 0;
  m_pwoKeep = nullptr;
  WorldFixture::TearDown();
}

CSimulation *SimulationFixture::RunPlainWorld(void) {
  m_psim = new CSimulation;
  m_psim->sim_pwoWorld = m_pwo;
  // Without this the first Step would measure from some other time than the reading Frame moves on
  // from.
  m_psim->sim_tmLastReal = Clock();
  simSetCurrentSimulation(m_psim);
  return m_psim;
}

DOUBLE SimulationFixture::Frame(DOUBLE dSeconds) {
  const Time tmBefore = m_psim->sim_tmCurrent;
  AdvanceClock(dSeconds);
  m_psim->Step();
  return (DOUBLE)(m_psim->sim_tmCurrent - tmBefore).value / 4294967296.0;
}

void SimulationFixture::WriteWorldFile(const char *strFile, const std::function<void(CWorld *)> &fnFill) {
  CWorld *pwo = NewFileWorld();
  Ptr<CWorld> pwoKeep = pwo;
  Ptr<CWorld> pwoPrevious = wldGetCurrentWorld();
  wldSetCurrentWorld(pwo, FALSE);
  fnFill(pwo);
  CExceptionContext ec;
  pwo->GetFile()->SetName(strFile);
  pwo->GetFile()->Save_t(ec);
  // An EXPECT, not an ASSERT: after a failed save the previous world must still be made current
  // and the file deleted.
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  wldSetCurrentWorld(pwoPrevious.Get(), FALSE);
  // Let go before the file is deleted, so that no Ptr here outlives the world it points to.
  pwoKeep = nullptr;
  DeleteFileOf(pwo);
}

void SimulationFixture::WriteEntityWorld(const char *strFile, INDEX ct, const CWorldSaveData *pwsd, BOOL bWorldInfo) {
  WriteWorldFile(strFile, [&](CWorld *pwo) {
    // Entities of no class: the written file then refers to no other file.
    for (INDEX i = 0; i < ct; i++) pwo->wo_cenEntities.Add(new (mdTypeOf<CSimTestEntity>()) CSimTestEntity);
    if (bWorldInfo) {
      CSimTestWorldInfo *pwi = new (mdTypeOf<CSimTestWorldInfo>()) CSimTestWorldInfo;
      pwo->wo_cenEntities.Add(pwi);
      pwo->wo_penWorldInfo = pwi;
    }
    if (pwsd != nullptr) {
      pwo->wo_pwsdSaveData = memNewObject<CWorldSaveData>();
      *pwo->wo_pwsdSaveData = *pwsd;
    }
  });
}

std::string SimulationFixture::SaveStateAsFile(CSimulation *psim, const char *strFile) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  psim->Save_t(ec, strm);
  if (ec.HasException()) return ec.GetText();
  std::string strBytes((size_t)strm.GetSize(), '\0');
  // The read must begin at the first byte, not where saving left the position. An error here is
  // caught by the check after the read.
  strm.SetPos_t(ec, 0);
  strm.Read_t(ec, strBytes.data(), (SLONG)strBytes.size());
  if (ec.HasException()) return ec.GetText();
  return wldtWriteFile(strFile, strBytes);
}

// TRUE means that no load is under way, not that a world runs: a missing file gives TRUE as well.
// The controlled clock stands still during the wait.
BOOL SimulationFixture::StepUntilRunning(CSimulation *psim) {
  for (INDEX i = 0; i < 5000; i++) {
    psim->Step();
    if (!psim->IsLoadingWorld()) return TRUE;
    // What the main loop does once a frame.
    resRunPendingResourceTasksFor(0.01);
    thrSleep(0.001f);
  }
  return FALSE;
}
