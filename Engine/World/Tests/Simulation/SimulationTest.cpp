// The simulation: its clock against a controlled real clock, and the road
// of a world file through the loader thread to a stepped, running world.

#include "Engine/World/Tests/Simulation/SimulationTestSupport.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Files/GameData/GameDataManager.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Base/Log/Exception.h"
#include "Game/Loading/WorldLoader.h"
#include "Game/Project/Running/ProjectTimer.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/Project/Running/NullProjectInstance.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "ScriptLua/Interface/LuaScriptInterface.h"
#include <cmath>
#include <vector>

namespace {

// A network session that is (or is not) a local game.
class CSimTestNetwork : public CNetworkInterface {
public:
  BOOL stn_bLocal = FALSE;
  BOOL IsClient(void) const override { return FALSE; }
  BOOL IsServer(void) const override { return TRUE; }
  BOOL IsLocal(void) const override { return stn_bLocal; }
  CDeclaredGlobal *FindMemberFunction(CDataType *, const IDENT &, ULONG) override { return nullptr; }
  void SendRemoteCall_t(CExceptionContext &, IArgumentStack &, const IDENT &, ULONG, BOOL) override {}
  void OnEntityCreated(const Handle<CEntity> &) override {}
  void OnEntityDeleted(const Handle<CEntity> &) override {}
  void AddTemplate(CEntity *) override {}
};

// A project instance that runs the given simulation and notes the messages
// it is sent (with their first value, the world).
class CSimTestInstance : public CNullProjectInstance {
public:
  CSimulation *sti_psim = nullptr;
  std::vector<std::string> sti_astrFailures;
  BOOL SimulationStep(void) override { return FALSE; }
  CSimulation *GetSimulation(void) override { return sti_psim; }
  void OnMessage(const char *strMessage, const CVariantList &vl) override {
    std::string strWorld;
    if (vl.vl_avnt.Count() > 0) strWorld = vl.vl_avnt[0].GetString().ConstData();
    sti_astrFailures.push_back(std::string(strMessage) + "|" + strWorld);
  }
};

constexpr DOUBLE dSimTickTolerance = 1e-6;

}  // namespace

TEST_F(SimulationFixture, TicksFollowTheRealClockWithinTheTickBounds) {
  const struct {
    const char *strCase;
    FLOAT fRealTimeFactor;
    FLOAT fFixedRate;
    std::vector<DOUBLE> adFrames;  // real seconds of each frame
    std::vector<DOUBLE> adTicks;   // simulated seconds each frame advanced
    DOUBLE dDropped = 0.0;         // lead dropped in all
  } aCases[] = {
    {"a short frame waits for the minimum tick", 1.0f, 0.0f, {0.0005, 0.0005}, {0.0, 0.001}},
    {"a slow frame is made up in maximum ticks", 1.0f, 0.0f, {0.25, 0.2}, {0.25, 0.2}},
    {"a stall makes up one second, the rest is dropped", 1.0f, 0.0f, {2.0, 0.01, 0.0}, {1.0, 0.01, 0.0}, 1.0},
    {"half speed", 0.5f, 0.0f, {0.1}, {0.05}},
    {"stopped", 0.0f, 0.0f, {0.1, 1.0}, {0.0, 0.0}},
    {"a clock going back advances nothing", 1.0f, 0.0f, {-1.0, 0.01}, {0.0, 0.01}},
    {"a fixed rate ignores the real clock", 1.0f, 20.0f, {0.0, 1.0}, {0.05, 0.05}},
    {"a fixed rate is slowed by the factor", 0.5f, 20.0f, {0.0}, {0.025}},
    {"a fixed rate below the maximum tick's", 1.0f, 4.0f, {0.0}, {0.25}},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    simRealTimeFactor = c.fRealTimeFactor;
    sim_fFixedRate = c.fFixedRate;
    RunPlainWorld();
    for (size_t i = 0; i < c.adFrames.size(); i++) {
      EXPECT_NEAR(Frame(c.adFrames[i]), c.adTicks[i], dSimTickTolerance) << "frame " << i;
    }
    EXPECT_EQ(m_psim->sim_ctSteps, (INDEX)c.adFrames.size());
    EXPECT_NEAR(m_psim->sim_dDroppedSeconds, c.dDropped, dSimTickTolerance);
    delete m_psim;
    m_psim = nullptr;
  }
}

TEST_F(SimulationFixture, PausesBuildUpNoLead) {
  RunPlainWorld();
  EXPECT_NEAR(Frame(0.01), 0.01, dSimTickTolerance);
  simPause();
  EXPECT_TRUE(simIsPaused());
  EXPECT_EQ(Frame(5.0), 0.0);
  EXPECT_EQ(Frame(5.0), 0.0);
  simUnpause();
  EXPECT_FALSE(simIsPaused());
  EXPECT_NEAR(Frame(0.01), 0.01, dSimTickTolerance);

  // A saving job that reads the world holds it like a pause.
  {
    CSavingWorldHold swh;
    swh.Hold();
    EXPECT_EQ(Frame(0.05), 0.0);
  }
  EXPECT_NEAR(Frame(0.01), 0.01, dSimTickTolerance);

  // The interface pause holds a local game (no network, or a local session) and
  // not a network game.
  m_psim->PauseForInterface();
  EXPECT_EQ(Frame(0.05), 0.0);
  CSimTestNetwork ni;
  netSetNetworkInterface(&ni);
  ni.stn_bLocal = TRUE;
  EXPECT_EQ(Frame(0.05), 0.0);
  ni.stn_bLocal = FALSE;
  EXPECT_NEAR(Frame(0.05), 0.05, dSimTickTolerance);
  netSetNetworkInterface(nullptr);
}

TEST_F(SimulationFixture, SettingsAreClampedAtEveryStep) {
  RunPlainWorld();
  const struct {
    FLOAT fMin, fMax, fFixed, fFactor;
    FLOAT fMinAfter, fMaxAfter, fFixedAfter, fFactorAfter;
  } aCases[] = {
    {0.0f, 5.0f, -1.0f, -2.0f, 0.001f, 0.1f, 0.0f, 0.0f},
    {0.5f, 0.05f, 30.0f, 3.0f, 0.1f, 0.1f, 30.0f, 3.0f},
    {0.02f, 0.01f, 0.0f, 1.0f, 0.02f, 0.02f, 0.0f, 1.0f},
    {NAN, NAN, NAN, NAN, 0.001f, 0.001f, 0.0f, 0.0f},
  };
  for (const auto &c : aCases) {
    sim_fMinimumTick = c.fMin;
    sim_fMaximumTick = c.fMax;
    sim_fFixedRate = c.fFixed;
    simRealTimeFactor = c.fFactor;
    Frame(0.01);
    EXPECT_EQ(sim_fMinimumTick, c.fMinAfter);
    EXPECT_EQ(sim_fMaximumTick, c.fMaxAfter);
    EXPECT_EQ(sim_fFixedRate, c.fFixedAfter);
    EXPECT_EQ(simRealTimeFactor, c.fFactorAfter);
  }
}

TEST(SimulationReadiness, AnswersFromTheLoaderFlagsAndTheResource) {
  CDummyResource *pres = new (mdTypeOf<CDummyResource>()) CDummyResource;
  Ptr<CResource> pHold = pres;
  CResourceProxy *prp = new (mdTypeOf<CResourceProxy>()) CResourceProxy;
  const ULONG ulWaiting = WLF_REQUESTED | WLF_STARTED;
  const ULONG ulPreloaded = ulWaiting | WLF_PRELOADED;
  const struct {
    ULONG ulFlags;
    CSmartObject *psoLoaded;
    BOOL bProxyLoaded;
    BOOL bReady;
  } aCases[] = {
    {0, nullptr, FALSE, TRUE},  // asked before any request: the code guard
    {ulWaiting, pres, FALSE, FALSE},
    {ulPreloaded, nullptr, FALSE, FALSE},
    {ulPreloaded | WLF_FAILED, nullptr, FALSE, TRUE},
    {ulPreloaded | WLF_SUCCEEDED, nullptr, FALSE, TRUE},
    {ulPreloaded, pres, FALSE, TRUE},
    {ulPreloaded, prp, FALSE, FALSE},
    {ulPreloaded, prp, TRUE, TRUE},
  };
  for (size_t i = 0; i < std::size(aCases); i++) {
    prp->SetLoaded(aCases[i].bProxyLoaded);
    EXPECT_EQ(CWorld::IsLoadReady(aCases[i].ulFlags, aCases[i].psoLoaded), aCases[i].bReady) << "case " << i;
  }
  obDeleteObject(prp);
}

TEST_F(SimulationFixture, LoadsAWorldFileOnTheLoaderThreadAndStepsIt) {
  thrRegisterMainThread();
  svcStartResourceLoader();
  WriteEntityWorld("Temp/Simulation/Level.wld", 3, nullptr);
  simtGetNotes().Clear();

  CLogLines ll;
  m_psim = new CSimulation;
  simSetCurrentSimulation(m_psim);
  m_psim->RequestWorld("Temp/Simulation/Level.wld", nullptr, 0);
  EXPECT_TRUE(m_psim->IsLoadingWorld());
  // Held: the load finishes, but the world is not taken over.
  for (INDEX i = 0; i < 5000 && !m_psim->sim_pwlLoader->IsResultRecorded(); i++) {
    m_psim->Step();
    resRunPendingResourceTasksFor(0.01);
    thrSleep(0.001f);
  }
  ASSERT_TRUE(m_psim->sim_pwlLoader->IsResultRecorded());
  EXPECT_TRUE(ll.Has("Started loading world Temp/Simulation/Level.wld\n"));
  EXPECT_FALSE(ll.Has("Finished loading world.\n"));
  EXPECT_EQ(m_psim->GetWorld(), nullptr);
  EXPECT_EQ(m_psim->sim_ctSteps, 0);

  m_psim->SetHolding(FALSE);
  ASSERT_TRUE(StepUntilRunning(m_psim));
  EXPECT_TRUE(ll.Has("Finished loading world.\n"));
  EXPECT_EQ(ll.Count(LL_ALL, "Started loading world"), 1);
  ASSERT_NE(m_psim->GetWorld(), nullptr);
  EXPECT_EQ(wldGetCurrentWorld(), m_psim->GetWorld());
  EXPECT_TRUE(m_psim->IsRunning());
  EXPECT_EQ(std::string(m_psim->GetWorldFileName().ConstData()), "Temp/Simulation/Level.wld");
  EXPECT_TRUE(ll.HasPrefix("Started simulation on 'Temp/Simulation/Level.wld' in "));
  SSimTestNotes &stn = simtGetNotes();
  EXPECT_EQ(stn.stn_ctReadOnLoader, 3);
  EXPECT_EQ(stn.stn_ctReadElsewhere, 0);
  EXPECT_EQ(stn.stn_ctBoots, 3);
  EXPECT_EQ(stn.stn_ctAfterRestore, 0);

  // Stepped: the entities step inside the tick, at the simulation's time.
  const INDEX ctStepsBefore = stn.stn_ctSteps;
  const FLOAT fStart = timToSeconds(m_psim->GetCurrentTime());
  m_psim->sim_tmLastReal = Clock();
  for (INDEX i = 0; i < 4; i++) Frame(0.05);
  EXPECT_EQ(stn.stn_ctSteps - ctStepsBefore, 12);
  EXPECT_EQ(stn.stn_ctStepsOutsideTick, 0);
  EXPECT_NEAR(stn.stn_afStepTimes.back(), fStart + 0.2f, 1e-4f);
  EXPECT_FALSE(m_psim->IsInStep());

  // A slow frame (a quarter of a second) is made up in ticks of at most the
  // maximum: every entity steps at each of them, in time order.
  stn.stn_afStepTimes.clear();
  Frame(0.25);
  ASSERT_EQ(stn.stn_afStepTimes.size(), 9u);
  for (INDEX i = 0; i < 3; i++) {
    EXPECT_NEAR(stn.stn_afStepTimes[i], fStart + 0.3f, 1e-4f);
    EXPECT_NEAR(stn.stn_afStepTimes[3 + i], fStart + 0.4f, 1e-4f);
    EXPECT_NEAR(stn.stn_afStepTimes[6 + i], fStart + 0.45f, 1e-4f);
  }
  EXPECT_NEAR(m_psim->GetLastTickLength(), 0.05f, 1e-5f);
  EXPECT_EQ(stn.stn_ctStepsOutsideTick, 0);

  delete m_psim;
  m_psim = nullptr;
  EXPECT_EQ(simGetCurrentSimulation(), nullptr);
  EXPECT_EQ(wldGetCurrentWorld(), nullptr);
  svcStopResourceLoader();
  thrUnregisterMainThread();
}

TEST_F(SimulationFixture, ASavedWorldRestoresItsClockAndItsEntities) {
  thrRegisterMainThread();
  svcStartResourceLoader();
  CExceptionContext ec;
  CStream strmNone;
  strmNone.CreateMemoryStream();
  CSimulation().Save_t(ec, strmNone);
  EXPECT_EQ(std::string(ec.GetText()), "Cannot save simulation state - not within a valid simulation.");

  WriteEntityWorld("Temp/Simulation/Saved.wld", 2, nullptr);
  m_psim = new CSimulation;
  simSetCurrentSimulation(m_psim);
  m_psim->SetHolding(FALSE);
  m_psim->RequestWorld("Temp/Simulation/Saved.wld", nullptr, 0);
  ASSERT_TRUE(StepUntilRunning(m_psim));
  m_psim->sim_tmLastReal = Clock();
  for (INDEX i = 0; i < 7; i++) Frame(0.1);
  const Time tmSaved = m_psim->GetCurrentTime();

  // The state is the world's file with the clock in its save data.
  ASSERT_EQ(SaveStateAsFile(m_psim, "Temp/Simulation/Restored.wld"), "");
  delete m_psim;
  m_psim = nullptr;

  // Restored: the clock goes on from the saved time (the frame that takes
  // the world over adds nothing), the entities hear that they were restored
  // and are not booted again.
  simtGetNotes().Clear();
  CLogLines ll(LL_ERROR);
  CSavedGame sg;
  m_psim = new CSimulation;
  simSetCurrentSimulation(m_psim);
  m_psim->SetHolding(FALSE);
  m_psim->RequestWorld("Temp/Simulation/Restored.wld", &sg, 0);
  ASSERT_TRUE(StepUntilRunning(m_psim));
  EXPECT_EQ(m_psim->GetCurrentTime(), tmSaved);
  EXPECT_EQ(m_psim->sim_tmPrevious, tmSaved - Time{(SQUAD)std::llround(0.001f * 4294967296.0)});
  EXPECT_EQ(std::string(m_psim->GetWorldFileName().ConstData()), "Temp/Simulation/Saved.wld");
  EXPECT_EQ(simtGetNotes().stn_ctAfterRestore, 2);
  EXPECT_EQ(simtGetNotes().stn_ctBoots, 0);
  EXPECT_TRUE(ll.Lines().empty());
  svcStopResourceLoader();
  thrUnregisterMainThread();
}

TEST_F(SimulationFixture, ASavedGameOfAnotherWorldVersionIsRefused) {
  thrRegisterMainThread();
  svcStartResourceLoader();
  CSimTestInstance sti;
  sysSetCurrentInstance(&sti);
  appSetCurrentState(&sti);
  // The world file's save counter says 1; the saved game was made with 5.
  CWorldSaveData wsd;
  wsd.wsd_tmSimTime = Time{(SQUAD)30 << 32};
  wsd.wsd_ulSaveCounter = 5;
  wsd.wsd_strWorldFN = "{WLD_SRC_FN_START:Content/Levels/Orig.wld:WLD_SRC_FN_END}";
  WriteEntityWorld("Temp/Simulation/Other.wld", 1, &wsd);

  CLogLines ll(LL_ERROR);
  CSavedGame sg;
  m_psim = new CSimulation;
  sti.sti_psim = m_psim;
  simSetCurrentSimulation(m_psim);
  m_psim->SetHolding(FALSE);
  m_psim->RequestWorld("Temp/Simulation/Other.wld", &sg, 0);
  ASSERT_TRUE(StepUntilRunning(m_psim));
  EXPECT_TRUE(
    ll.Has("World version doesn't match saved game version. Refusing to load saved game (Content/Levels/Orig.wld).\n"));
  EXPECT_EQ(sti.sti_astrFailures,
            std::vector<std::string>{"Message.Simulation.WorldLoadFailed|Content/Levels/Orig.wld"});
  // The world keeps running as loaded.
  EXPECT_TRUE(m_psim->IsRunning());
  EXPECT_EQ(m_psim->GetCurrentTime(), wsd.wsd_tmSimTime);
  sti.sti_psim = nullptr;
  appSetCurrentState(nullptr);
  sysSetCurrentInstance(nullptr);
  svcStopResourceLoader();
  thrUnregisterMainThread();
}

// A saved game that is not one (damaged, or not signed on this
// installation) loads nothing: the error is logged and the player told.
TEST_F(SimulationFixture, ADamagedSavedGameIsRefusedBeforeLoading) {
  thrRegisterMainThread();
  svcStartResourceLoader();
  CSimTestInstance sti;
  sysSetCurrentInstance(&sti);
  appSetCurrentState(&sti);
  ASSERT_EQ(wldtWriteFile("Temp/Simulation/Damaged.sav", std::string("\x1f\x8b\x08", 3) + std::string(1, '\0') + " not a saved game"), "");
  CLogLines ll(LL_ERROR);
  CSavedGame sg;
  m_psim = new CSimulation;
  sti.sti_psim = m_psim;
  simSetCurrentSimulation(m_psim);
  m_psim->SetHolding(FALSE);
  m_psim->RequestWorld("Temp/Simulation/Damaged.sav", &sg, STRM_CREDENTIALS_LOCAL);
  EXPECT_FALSE(m_psim->IsLoadingWorld());
  m_psim->Step();
  EXPECT_FALSE(m_psim->IsRunning());
  EXPECT_FALSE(ll.Lines().empty());
  ASSERT_EQ(sti.sti_astrFailures.size(), 1u);
  EXPECT_EQ(sti.sti_astrFailures[0].rfind("Message.Simulation.WorldLoadFailed|", 0), 0u);
  sti.sti_psim = nullptr;
  appSetCurrentState(nullptr);
  sysSetCurrentInstance(nullptr);
  svcStopResourceLoader();
  thrUnregisterMainThread();
}

// A world file cut in half loads no world: the load is told to the current
// application object once (the failure report may come from whoever
// released the hold first, the simulation's own check then says nothing),
// and no world starts.
TEST_F(SimulationFixture, AWorldThatFailsToLoadIsToldOnceAndStartsNothing) {
  thrRegisterMainThread();
  svcStartResourceLoader();
  CSimTestInstance sti;
  sysSetCurrentInstance(&sti);
  appSetCurrentState(&sti);
  // Whatever fails below, the instance does not outlive its test as current.
  struct SGone {
    ~SGone() {
      appSetCurrentState(nullptr);
      sysSetCurrentInstance(nullptr);
      svcStopResourceLoader();
      thrUnregisterMainThread();
    }
  } gone;
  WriteEntityWorld("Temp/Simulation/Whole.wld", 2, nullptr);
  {
    CExceptionContext ec;
    CStream strmIn;
    strmIn.Open_t(ec, "Temp/Simulation/Whole.wld", "rU");
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
    const SLONG ctHalf = strmIn.GetSize() / 2;
    std::vector<UBYTE> aub((size_t)ctHalf);
    strmIn.Read_t(ec, aub.data(), ctHalf);
    strmIn.Close();
    CStream strmOut;
    strmOut.Open_t(ec, "Temp/Simulation/Half.wld", "w");
    strmOut.Write_t(ec, aub.data(), ctHalf);
    strmOut.Close();
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
  }
  for (const BOOL bToldByReleaser : {TRUE, FALSE}) {
    SCOPED_TRACE(bToldByReleaser ? "told by whoever released the hold" : "told by the simulation");
    sti.sti_astrFailures.clear();
    m_psim = new CSimulation;
    sti.sti_psim = m_psim;
    simSetCurrentSimulation(m_psim);
    m_psim->RequestWorld("Temp/Simulation/Half.wld", nullptr, 0);
    // Held until the load has finished, as a loading screen holds it.
    for (INDEX i = 0; i < 5000 && !m_psim->sim_pwlLoader->HasFinished(); i++) {
      m_psim->Step();
      resRunPendingResourceTasksFor(0.01);
      thrSleep(0.001f);
    }
    ASSERT_TRUE(m_psim->sim_pwlLoader->HasFinished());
    EXPECT_TRUE(sti.sti_astrFailures.empty());
    if (bToldByReleaser) {
      EXPECT_TRUE(m_psim->ReportFailedLoad());
    }
    m_psim->SetHolding(FALSE);
    ASSERT_TRUE(StepUntilRunning(m_psim));
    EXPECT_EQ(sti.sti_astrFailures,
              std::vector<std::string>{"Message.Simulation.WorldLoadFailed|Temp/Simulation/Half.wld"});
    EXPECT_FALSE(m_psim->IsRunning());
    EXPECT_EQ(m_psim->GetWorld(), nullptr);
    // Nothing more to tell, and stepping on stays quiet.
    EXPECT_FALSE(m_psim->ReportFailedLoad());
    m_psim->Step();
    EXPECT_EQ(sti.sti_astrFailures.size(), 1u);
    sti.sti_psim = nullptr;
    delete m_psim;
    m_psim = nullptr;
  }
}

TEST_F(SimulationFixture, TheCurrentSimulationIsTheProjectsTimer) {
  EXPECT_EQ(prjGetCurrentTimer(), nullptr);
  EXPECT_EQ(scrGetCurrentTimer(), nullptr);
  CSimulation *psim = RunPlainWorld();
  EXPECT_EQ(prjGetCurrentTimer(), psim);
  EXPECT_EQ(scrGetCurrentTimer(), psim);
  EXPECT_EQ(wldGetCurrentWorld(), m_pwo);

  CSimTestInstance sti;
  EXPECT_EQ(std::string(prjGetTimerName().ConstData()), "");  // no running instance: the code guard
  sysSetCurrentInstance(&sti);
  EXPECT_EQ(std::string(prjGetTimerName().ConstData()), "");
  sti.sti_psim = psim;
  psim->sim_strWorldName = "Content/Levels/A.wld";
  EXPECT_EQ(std::string(prjGetTimerName().ConstData()), "Content/Levels/A.wld");
  psim->sim_strName = "Main";
  EXPECT_EQ(std::string(prjGetTimerName().ConstData()), "Main");
  EXPECT_EQ(std::string(simGetCurrentSimulationName().ConstData()), "Main");
  sysSetCurrentInstance(nullptr);

  simSetCurrentSimulation(nullptr);
  EXPECT_EQ(scrGetCurrentTimer(), nullptr);
  EXPECT_EQ(std::string(simGetCurrentSimulationName().ConstData()), "");
  EXPECT_EQ(wldGetCurrentWorld(), nullptr);
}

TEST_F(SimulationFixture, AWorldInfoEntityStartsAFreshWorldInsteadOfTheWholeBoot) {
  thrRegisterMainThread();
  svcStartResourceLoader();
  // Saved with the world file's own version: restored without complaint.
  CLogLines ll(LL_ERROR);
  CWorldSaveData wsd;
  wsd.wsd_ulSaveCounter = 1;
  WriteEntityWorld("Temp/Simulation/Chapters.wld", 2, &wsd, TRUE);
  CSavedGame sg;
  const struct {
    CSavedGame *psg;
    INDEX ctWorldStarts, ctBoots, ctAfterRestore;
  } aCases[] = {{nullptr, 1, 0, 0}, {&sg, 0, 0, 2}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.psg != nullptr ? "restored" : "fresh");
    simtGetNotes().Clear();
    m_psim = new CSimulation;
    simSetCurrentSimulation(m_psim);
    m_psim->SetHolding(FALSE);
    m_psim->RequestWorld("Temp/Simulation/Chapters.wld", c.psg, 0);
    ASSERT_TRUE(StepUntilRunning(m_psim));
    ASSERT_NE(m_psim->GetWorld(), nullptr);
    EXPECT_NE(dynamic_cast<CSimTestWorldInfo *>(m_psim->GetWorld()->wo_penWorldInfo), nullptr);
    EXPECT_EQ(simtGetNotes().stn_ctWorldStarts, c.ctWorldStarts);
    EXPECT_EQ(simtGetNotes().stn_ctBoots, c.ctBoots);
    EXPECT_EQ(simtGetNotes().stn_ctAfterRestore, c.ctAfterRestore);
    delete m_psim;
    m_psim = nullptr;
  }
  EXPECT_TRUE(ll.Lines().empty());
  svcStopResourceLoader();
  thrUnregisterMainThread();
}

TEST(SimulationWorldName, IsTakenFromBetweenTheSourceMarkers) {
  const struct {
    const char *strText;
    const char *strName;
  } aCases[] = {
    {"{WLD_SRC_FN_START:Content/A.wld:WLD_SRC_FN_END}", "Content/A.wld"},
    {"Content/B.wld", "Content/B.wld"},
    {"{WLD_SRC_FN_START:Content/C.wld", "{WLD_SRC_FN_START:Content/C.wld"},
    {"Content/D.wld:WLD_SRC_FN_END}", "Content/D.wld:WLD_SRC_FN_END}"},
    {"{WLD_SRC_FN_START::WLD_SRC_FN_END}", ""},
    {"", ""},
    // Only a text that begins and ends with the markers loses them; their
    // letter case does not matter.
    {"{wld_src_fn_start:Content/E.wld:wld_src_fn_end}", "Content/E.wld"},
    {"x{WLD_SRC_FN_START:Content/F.wld:WLD_SRC_FN_END}", "x{WLD_SRC_FN_START:Content/F.wld:WLD_SRC_FN_END}"},
    {"{WLD_SRC_FN_START:Content/G.wld:WLD_SRC_FN_END}.bak", "{WLD_SRC_FN_START:Content/G.wld:WLD_SRC_FN_END}.bak"},
    // The two markers cannot share the colon between them.
    {"{WLD_SRC_FN_START:WLD_SRC_FN_END}", "{WLD_SRC_FN_START:WLD_SRC_FN_END}"},
  };
  for (const auto &c : aCases) {
    EXPECT_EQ(std::string(wldGetSourceFileName(c.strText).ConstData()), c.strName) << c.strText;
  }
}
