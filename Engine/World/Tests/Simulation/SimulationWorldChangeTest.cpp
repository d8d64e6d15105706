// The simulation around its world: the application state and the network
// told of loads and world changes, a world file that is not there, and what
// a tick tells the demo recorder and the benchmark.

#include "Engine/World/Tests/Simulation/SimulationTestSupport.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Debug/Testing/Benchmark.h"
#include "Game/Project/Running/NullProjectInstance.h"
#include "Network/Demos/DemoRecorder.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include <string>
#include <vector>

namespace {

// The state and the server note into this one list, so a test can check the order of calls between
// the two.
std::vector<std::string> &SwcCalls(void) {
  static std::vector<std::string> astr;
  return astr;
}

// The current application object, noting what it is told.
class CSwcState : public CNullProjectInstance {
public:
  BOOL OnWorldLoading(const CString &strWorld) override {
    SwcCalls().push_back(std::string("loading ") + strWorld.ConstData());
    return FALSE;
  }
  void OnWorldStarted(void) override { SwcCalls().push_back("started"); }
  BOOL OnLevelFinished(const CString &strNextWorld) override {
    SwcCalls().push_back(std::string("finished towards ") + strNextWorld.ConstData());
    return FALSE;
  }
};

// A server that notes what the simulation tells it.
class CSwcServer : public CNetworkInterface {
public:
  BOOL IsClient(void) const override { return FALSE; }
  BOOL IsServer(void) const override { return TRUE; }
  BOOL IsLocal(void) const override { return FALSE; }
  CDeclaredGlobal *FindMemberFunction(CDataType *, const IDENT &, ULONG) override { return nullptr; }
  void SendRemoteCall_t(CExceptionContext &, IArgumentStack &, const IDENT &, ULONG, BOOL) override {}
  void OnEntityCreated(const Handle<CEntity> &) override {}
  void OnEntityDeleted(const Handle<CEntity> &) override {}
  void AddTemplate(CEntity *) override {}
  void ChangeWorld(const CString &strWorld, INDEX iChangeValue) override {
    SwcCalls().push_back(std::string("net change ") + strWorld.ConstData() + " " + std::to_string(iChangeValue));
  }
  void OnNoWorldRunning(INDEX) override { SwcCalls().push_back("net no world"); }
  void InitializeEntities(void) override { SwcCalls().push_back("net entities"); }
};

// Runs loads through the real resource loader, with a noting state and a noting server in place.
// Its simulation starts with no world, so each test requests one or sets a change going itself.
class SimulationWorldChange : public SimulationFixture {
protected:
  CSwcState m_as;
  CSwcServer m_ni;

  void SetUp() override {
    SimulationFixture::SetUp();
    // The main thread is registered before the loader starts and unregistered after it has
    // stopped.
    thrRegisterMainThread();
    svcStartResourceLoader();
    SwcCalls().clear();
    // The globals now point at members of this fixture, so TearDown must clear them before the
    // fixture goes.
    appSetCurrentState(&m_as);
    netSetNetworkInterface(&m_ni);
    SNetworkState ns;
    ns.ns_bInterface = TRUE;
    ns.ns_bServer = TRUE;
    ns.ns_bAuthority = TRUE;
    netSetState(ns);
    m_psim = new CSimulation;
    simSetCurrentSimulation(m_psim);
    m_psim->SetHolding(FALSE);
  }
  void TearDown() override {
    // Deleted while the state and the server are still set, so anything it tells them on its way
    // out reaches live objects. The null makes the delete in the base TearDown do nothing.
    delete m_psim;
    m_psim = nullptr;
    netSetState(SNetworkState());
    netSetNetworkInterface(nullptr);
    appSetCurrentState(nullptr);
    svcStopResourceLoader();
    thrUnregisterMainThread();
    SimulationFixture::TearDown();
  }
};

}  // namespace

TEST_F(SimulationWorldChange, AChangeStopsTheOldWorldAndTellsTheStateAndTheClients) {
  WriteEntityWorld("Temp/Simulation/A.wld", 1, nullptr);
  WriteEntityWorld("Temp/Simulation/B.wld", 2, nullptr);
  m_psim->RequestWorld("Temp/Simulation/A.wld", nullptr, 0);
  ASSERT_TRUE(StepUntilRunning(m_psim));
  CWorld *pwoA = m_psim->GetWorld();
  ASSERT_NE(pwoA, nullptr);
  EXPECT_EQ(SwcCalls(), (std::vector<std::string>{"loading Temp/Simulation/A.wld", "started", "net entities"}));
  SwcCalls().clear();

  // The level ends towards the next world, whose load starts at once (on
  // the loader's thread: the notes are cleared before it may count).
  simtGetNotes().Clear();
  CLogLines ll;
  // Set by hand in place of a ChangeWorld call. The value 1 comes back as the last part of "net
  // change Temp/Simulation/B.wld 1".
  m_psim->sim_iChangeValue = 1;
  m_psim->sim_bChangePending = TRUE;
  m_psim->RequestWorld("Temp/Simulation/B.wld", nullptr, 0);
  m_psim->Step();
  // One Step does all of this in order: the clients hear of the change, the state hears that the
  // level is finished, and then the load begins.
  EXPECT_EQ(SwcCalls(), (std::vector<std::string>{"net change Temp/Simulation/B.wld 1",
                                                  "finished towards Temp/Simulation/B.wld",
                                                  "loading Temp/Simulation/B.wld"}));
  EXPECT_TRUE(ll.Has("Changing to 'Temp/Simulation/B.wld'.\n"));
  EXPECT_TRUE(ll.Has("Started loading world Temp/Simulation/B.wld\n"));
  EXPECT_FALSE(m_psim->sim_bChangePending);
  EXPECT_FALSE(m_psim->IsRunning());
  // An empty carry-over world waits for the next one; none is current.
  ASSERT_NE(m_psim->sim_pwoCarryOver.Get(), nullptr);
  EXPECT_EQ(m_psim->sim_pwoCarryOver->wo_cenEntities.Count(), 0);
  EXPECT_EQ(wldGetCurrentWorld(), nullptr);

  SwcCalls().clear();
  ASSERT_TRUE(StepUntilRunning(m_psim));
  // No "loading" here: it was noted during the Step above, before the list was cleared.
  EXPECT_EQ(SwcCalls(), (std::vector<std::string>{"started", "net entities"}));
  ASSERT_NE(m_psim->GetWorld(), nullptr);
  EXPECT_EQ(m_psim->GetWorld()->wo_cenEntities.Count(), 2);
  // The two entities of B. The one of A booted before the notes were cleared and is not counted.
  EXPECT_EQ(simtGetNotes().stn_ctBoots, 2);
  EXPECT_EQ(std::string(m_psim->GetWorldFileName().ConstData()), "Temp/Simulation/B.wld");
}

TEST_F(SimulationWorldChange, AWorldFileThatIsNotThereLeavesNoWorldRunning) {
  m_psim->RequestWorld("Temp/Simulation/Missing.wld", nullptr, 0);
  // The wait ends with TRUE though nothing was loaded, since it asks just whether a load is still
  // under way.
  ASSERT_TRUE(StepUntilRunning(m_psim));
  // The state is told "started" even without a world, after the server has heard that there is
  // none; "net entities" does not come.
  EXPECT_EQ(SwcCalls(), (std::vector<std::string>{"loading Temp/Simulation/Missing.wld", "net no world", "started"}));
  EXPECT_EQ(m_psim->GetWorld(), nullptr);
  EXPECT_FALSE(m_psim->IsRunning());
  // Nothing to step.
  AdvanceClock(0.1);
  m_psim->Step();
  // The clock moved on by 0.1 seconds, yet with no world there is neither a step nor any
  // simulation time.
  EXPECT_EQ(m_psim->sim_ctSteps, 0);
  EXPECT_EQ(m_psim->GetCurrentTime(), Time{0});
}

TEST_F(SimulationFixture, ATickIsMarkedForTheDemoRecorderAndADemoStartsTheBenchmark) {
  RunPlainWorld();
  // The step time is global, so it is noted here and put back after the check.
  const Time tmBefore = demGetStepTime();
  Frame(0.05);
  EXPECT_EQ(demGetStepTime(), m_psim->GetCurrentTime());
  demSetStepTime(tmBefore);

  // Playing a demo back starts a benchmark, once, when asked to.
  SNetworkState ns;
  ns.ns_bInterface = TRUE;
  ns.ns_bPlayingDemo = TRUE;
  netSetState(ns);
  Frame(0.05);
  // Playing a demo is not enough while bmk_bBenchmarkDemos is not set.
  EXPECT_FALSE(bmkIsBenchmarkPending());
  bmk_bBenchmarkDemos = 1;
  Frame(0.05);
  EXPECT_TRUE(bmkIsBenchmarkPending());
  // The start is planned two seconds after the clock's reading in this frame.
  EXPECT_EQ(bmkGetSchedule().bs_tmStart, Clock() + Time{(SQUAD)2 << 32});
  Frame(0.05);
  // The next frame must not plan it again. If the clock read 1000.15 when the start was set to
  // 1002.15, it now reads 1000.20 and the start is still 1002.15. Rounding as AdvanceClock does
  // makes the two sides equal to the unit.
  EXPECT_EQ(bmkGetSchedule().bs_tmStart, Clock() - Time{(SQUAD)std::llround(0.05 * 4294967296.0)} +
                                             Time{(SQUAD)2 << 32});
  // The run, the setting and the network state are global and would carry over into later tests.
  bmkEndRun();
  bmk_bBenchmarkDemos = 0;
  netSetState(SNetworkState());
}

// No Step follows, so the change stays pending and no load is tried; that is why Next.wld need not
// exist.
TEST_F(SimulationWorldChange, ChangingOverLogsTheWorldAndLeavesTheChangePendingWithItsValue) {
  CLogLines ll;
  m_psim->ChangeWorld("Temp/Simulation/Next.wld", 1);
  EXPECT_TRUE(ll.Has("Changing over to Temp/Simulation/Next.wld\n"));
  EXPECT_TRUE(m_psim->sim_bChangePending);
  EXPECT_EQ(m_psim->sim_iChangeValue, 1);
}
