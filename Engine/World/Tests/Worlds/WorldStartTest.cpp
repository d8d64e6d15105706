// Starting a loaded world: the order of its steps, what a network client
// leaves to the server, the world loaded without a start, and the source
// record that the world preparation keeps.

#include "Engine/World/Tests/Simulation/SimulationTestSupport.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Scripting/StateManager.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Game/AI/Navigation/Mesh/NavigationMesh.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Game/Rules/GlobalGameParams.h"
#include "Network/NetworkState.h"
#include <string>
#include <vector>

namespace {

std::vector<std::string> &StepCalls(void) {
  static std::vector<std::string> astr;
  return astr;
}

}  // namespace

// An entity that notes each start step it hears, and what the world looked
// like when it heard the start.
class CStartStepEntity : public CSimTestEntity {
public:
  INDEX sse_iValue = 0;
  INDEX sse_iNetBehavior = NEB_NONE;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CStartStepEntity>(); }
  // Taken from a field, so one class can play a static, a dynamic or a plain entity.
  ENetBehavior GetNetBehavior(void) const override { return (ENetBehavior)sse_iNetBehavior; }
  void CheckSpawnFlags(void) override {
    // Noted before the base class's check, so a rejected entity still leaves its "check" entry.
    StepCalls().push_back("check " + std::to_string(sse_iValue));
    CSimTestEntity::CheckSpawnFlags();
  }
  // Besides the number, the entry carries what was already true when the start arrived: " static"
  // when the mesh has exactly one static triangle, " scripting" when the world's state manager is
  // the current one. Entity 1 in a world with both gives "start 1 static scripting".
  void OnWorldStarted(void) override {
    std::string str = "start " + std::to_string(sse_iValue);
    CWorld *pwo = wldGetCurrentWorld();
    // The earlier steps are done: the mesh is static, the state manager current.
    if (pwo->wo_pndNavigation->nd_ptnmTriNavMesh->tnm_ctStaticTriangles == 1) str += " static";
    if (stmGetCurrentStateManager() == pwo->wo_psdScripting->sd_pstmStateManager) str += " scripting";
    StepCalls().push_back(str);
  }
  void OnAfterLoad(void) override { StepCalls().push_back("load " + std::to_string(sse_iValue)); }
};

// A field has to be listed here to be stored with the entity; the loaded-world test gets the
// numbers 1 and 2 back from a file.
static constexpr SDeclMember _admStartStepEntity[] = {
  MD_MEMBER(CStartStepEntity, sse_iValue, "INDEX"),
  MD_MEMBER(CStartStepEntity, sse_iNetBehavior, "INDEX"),
};
static constexpr SDeclRecord _adrWorldStartTest[] = {
  mdStruct<CStartStepEntity>("CStartStepEntity").Base("CSimTestEntity").Members(_admStartStepEntity),
};
MD_DECLARE_BLOCK("SimulationTest", "WorldStart", _adrWorldStartTest);

namespace {

// Single player, normal difficulty: spawn flags 0x00010002 (easy only) are
// rejected.
class CWsSpawnGame : public CProjectInstance {
public:
  BOOL Activate(void) override { return TRUE; }
  BOOL Deactivate(void) override { return TRUE; }
};
// The two values share bit 0x00010000 and differ below it: 0x00010004 & 0x00010002 is 0x00010000,
// not zero. An overlap in that bit alone therefore must not let an entity through, whereas
// AddEntity's default of 0xFFFFFFFF covers all the active bits.
const ULONG _ulActiveSpawnFlags = 0x00010004UL;
const ULONG _ulRejectedSpawnFlags = 0x00010002UL;

class WorldStart : public SimulationFixture {
protected:
  CWsSpawnGame m_game;

  // The call list is a static that outlives a test, so it is cleared here as well as in TearDown.
  void SetUp() override {
    SimulationFixture::SetUp();
    StepCalls().clear();
    m_game.pi_ulActiveSpawnFlags = _ulActiveSpawnFlags;
    appSetCurrentState(&m_game);
  }
  // Undoes SetUp and what a test left, before the base class tears down. The application state
  // pointed to a member of this fixture, the network state may still be a client's, and the
  // simulation must let go of the world. m_psim is checked because one test deletes it and leaves
  // null.
  void TearDown() override {
    appSetCurrentState(nullptr);
    netSetState(SNetworkState());
    if (m_psim != nullptr) m_psim->sim_pwoWorld = nullptr;
    StepCalls().clear();
    SimulationFixture::TearDown();
  }
  // Puts the entity straight into the world's list, without properties, so the order of the calls
  // to this method is the list order that the tests compare with.
  CStartStepEntity *AddEntity(INDEX iValue, INDEX iNetBehavior = NEB_NONE, ULONG ulSpawnFlags = 0xFFFFFFFFUL) {
    CStartStepEntity *pen = new (mdTypeOf<CStartStepEntity>()) CStartStepEntity;
    pen->sse_iValue = iValue;
    pen->sse_iNetBehavior = iNetBehavior;
    pen->en_ulSpawnFlags = ulSpawnFlags;
    m_pwo->wo_cenEntities.Add(pen);
    return pen;
  }
  static void SetClient(BOOL bClient) {
    SNetworkState ns;
    ns.ns_bInterface = bClient;
    ns.ns_bConnectedClient = bClient;
    netSetState(ns);
  }
  // One triangle that is not yet part of the static mesh.
  void AddDynamicTriangle(void) {
    // AddTriangle leaves tnm_ctStaticTriangles at 0; it becomes 1 when the start makes the mesh
    // static, which the entities then note.
    CTriangularNavMesh *ptnm = m_pwo->wo_pndNavigation->nd_ptnmTriNavMesh;
    const UWORD uw0 = ptnm->AddVertex(Vector3f(0, 0, 0));
    const UWORD uw1 = ptnm->AddVertex(Vector3f(1, 0, 0));
    const UWORD uw2 = ptnm->AddVertex(Vector3f(0, 0, 1));
    ptnm->AddTriangle(uw0, uw1, uw2, 0);
  }
};

// Checks run from the last entity to the first and are done before the first start, which runs the
// other way. A backward pass lets a check delete its entity without skipping those still to come.
TEST_F(WorldStart, TheStepsRunInOrderTheChecksFromTheLastEntityAndTheStartsFromTheFirst) {
  for (INDEX i = 1; i <= 3; i++) AddEntity(i);
  AddDynamicTriangle();
  ASSERT_EQ(m_pwo->wo_pndNavigation->nd_ptnmTriNavMesh->tnm_ctStaticTriangles, 0);
  RunPlainWorld();
  // The simulation stands at 10 s while the state manager is put back to 0 s, so the start has to
  // carry it forward. The think due at 2 s is then overdue and is moved to 10 s; the one due at 20
  // s stays.
  m_psim->sim_tmCurrent = simSecondsToTime(10.0f);
  CStateManager *pstm = m_pwo->wo_psdScripting->sd_pstmStateManager;
  // Thinks scheduled at time 0, one due before the start and one after it.
  pstm->stm_tmCurrentTime = Time{0};
  FFunctionThunk pfNone = [](IArgumentStack &) {};
  pstm->ScheduleThink(CMetaHandle(m_pwo->wo_cenEntities[0], mdTypeOf<CStartStepEntity>()), 2.0f, pfNone);
  pstm->ScheduleThink(CMetaHandle(m_pwo->wo_cenEntities[1], mdTypeOf<CStartStepEntity>()), 20.0f, pfNone);
  // With no current state manager, the " scripting" note can come only from the start making the
  // world's own one current.
  stmSetCurrentStateManager(nullptr);

  m_pwo->StartSimulation();
  EXPECT_EQ(StepCalls(), (std::vector<std::string>{"check 3", "check 2", "check 1", "start 1 static scripting",
                                                   "start 2 static scripting", "start 3 static scripting"}));
  EXPECT_EQ(pstm->stm_tmCurrentTime, simSecondsToTime(10.0f));
  // No think is due before the start; a later one keeps its time.
  const CEntryList &enl = pstm->stm_enlEntries;
  // Head and tail are indices into enl_asmeEntries, so the head is checked before it is used. The
  // entries are linked by due time: the head is the earliest, the tail the latest.
  ASSERT_GE(enl.enl_iHead, 0);
  EXPECT_EQ(enl.enl_asmeEntries[enl.enl_iHead].sme_tmNextThink, simSecondsToTime(10.0f));
  EXPECT_EQ(enl.enl_asmeEntries[enl.enl_iTail].sme_tmNextThink, simSecondsToTime(20.0f));
}

// The spawn-flag filter deletes a rejected entity, except a dynamic one on
// a client: the server's state decides about that one.
TEST_F(WorldStart, AClientKeepsARejectedDynamicEntityThatAServerDeletes) {
  // Entities 2 and 3 both carry rejected flags and differ in net behaviour. A server checks and
  // deletes both; a client still checks and deletes the static one but passes over the dynamic
  // one, so "check 2" is absent there.
  const struct {
    BOOL bClient;
    bool bDynamicKept;
    std::vector<std::string> astrCalls;
  } aCases[] = {
    {FALSE, false, {"check 3", "check 2", "check 1", "start 1"}},
    // The client neither checks nor starts its dynamic entity.
    {TRUE, true, {"check 3", "check 1", "start 1"}},
  };
  RunPlainWorld();
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.bClient);
    StepCalls().clear();
    AddEntity(1);
    // A handle gives null once its entity is deleted, so the fate of both can be asked after the
    // start without touching a dead pointer.
    const Handle<CEntity> henDynamic(AddEntity(2, NEB_DYNAMIC, _ulRejectedSpawnFlags));
    const Handle<CEntity> henRejected(AddEntity(3, NEB_STATIC, _ulRejectedSpawnFlags));
    SetClient(c.bClient);
    m_pwo->StartSimulation();
    // The client state covers the start alone; the deletes at the end of the loop run without it.
    SetClient(FALSE);
    EXPECT_EQ(henDynamic.Get() != nullptr, c.bDynamicKept);
    EXPECT_EQ(henRejected.Get(), nullptr);
    // Each entry is cut at the first space from index 6, past the "check " or "start " prefix.
    // "start 1 scripting" has it at index 7 and becomes "start 1"; "check 3" has none, so find
    // gives npos and the whole entry stays.
    std::vector<std::string> astrCalls;
    // The mesh and the state manager are not this case's concern.
    for (std::string str : StepCalls()) astrCalls.push_back(str.substr(0, str.find(' ', 6)));
    EXPECT_EQ(astrCalls, c.astrCalls);
    // Handles are gathered first because Delete may change the list while it is walked, and a
    // handle gone null is passed over. The next case then starts without this one's entities.
    std::vector<Handle<CEntity>> ahen;
    for (INDEX i = 0; i < m_pwo->wo_cenEntities.Count(); i++) ahen.emplace_back(m_pwo->wo_cenEntities[i]);
    for (const Handle<CEntity> &hen : ahen) {
      if (CEntity *pen = hen.Get()) pen->Delete();
    }
  }
}

TEST_F(WorldStart, TheSimulationLogsTheStartCountedFromTheLoadRequest) {
  AddEntity(1);
  RunPlainWorld();
  m_psim->sim_strWorldName = "Temp/WorldStart/Logged.wld";
  // The clock moves on by 2.5 s between the load request and the start, so the logged 2.50 shows
  // that the time counts from the request and not from StartWorld.
  m_psim->sim_tmLoadRequested = Clock();
  AdvanceClock(2.5);
  CLogLines ll(LL_INFO);
  m_psim->StartWorld();
  EXPECT_TRUE(ll.Has("Started simulation on 'Temp/WorldStart/Logged.wld' in 2.50 seconds.\n"));
  // No triangle was added, hence no " static" in the entry.
  EXPECT_EQ(StepCalls(), (std::vector<std::string>{"check 1", "start 1 scripting"}));
}

TEST_F(WorldStart, AWorldLoadedWithoutAStartOnlyTellsItsEntitiesInTheirOrder) {
  for (INDEX i = 1; i <= 3; i++) AddEntity(i);
  // This path gives neither a check nor a start, and it runs from the first entity to the last.
  m_pwo->NotifyEntitiesLoaded();
  EXPECT_EQ(StepCalls(), (std::vector<std::string>{"load 1", "load 2", "load 3"}));
}

// The simulation's setting chooses between starting a loaded world and only
// telling its entities that it loaded.
TEST_F(WorldStart, TheSimulationStartsALoadedWorldOrOnlyTellsItsEntitiesByItsSetting) {
  // The loader is started after the main thread is registered; the end of the test undoes the two
  // in reverse order.
  thrRegisterMainThread();
  svcStartResourceLoader();
  WriteWorldFile("Temp/WorldStart/Loaded.wld", [&](CWorld *pwo) {
    for (INDEX i = 1; i <= 2; i++) {
      CStartStepEntity *pen = new (mdTypeOf<CStartStepEntity>()) CStartStepEntity;
      pen->sse_iValue = i;
      pwo->wo_cenEntities.Add(pen);
    }
  });
  const struct {
    BOOL bStart;
    std::vector<std::string> astrCalls;
    bool bLogged;
  } aCases[] = {
    {TRUE, {"check 2", "check 1", "start 1 scripting", "start 2 scripting"}, true},
    {FALSE, {"load 1", "load 2"}, false},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.bStart);
    StepCalls().clear();
    // Each case gets a new simulation in place of the previous one. It must be made current, as
    // the old one was just deleted, and its setting must stand before the world is requested.
    delete m_psim;
    m_psim = new CSimulation;
    m_psim->sim_bStartLoadedWorlds = c.bStart;
    simSetCurrentSimulation(m_psim);
    m_psim->SetHolding(FALSE);
    CLogLines ll(LL_INFO);
    m_psim->RequestWorld("Temp/WorldStart/Loaded.wld", nullptr, 0);
    ASSERT_TRUE(StepUntilRunning(m_psim));
    EXPECT_EQ(StepCalls(), c.astrCalls);
    // Only the prefix is compared, because the seconds at the end are not fixed by this test.
    EXPECT_EQ(ll.HasPrefix("Started simulation on 'Temp/WorldStart/Loaded.wld' in "), c.bLogged);
    m_psim->Stop();
  }
  delete m_psim;
  m_psim = nullptr;
  svcStopResourceLoader();
  thrUnregisterMainThread();
}

TEST_F(WorldStart, ObtainingAWorldGivesTheFilesWorldOrNoneWhenThereIsNone) {
  WriteWorldFile("Temp/WorldStart/Obtained.wld", [&](CWorld *) {});
  {
    const Ptr<CWorld> pwo = resObtainWorld("Temp/WorldStart/Obtained.wld", 0, 0);
    ASSERT_NE(pwo.Get(), nullptr);
    EXPECT_STREQ(pwo->GetFile()->GetName().ConstData(), "Temp/WorldStart/Obtained.wld");
  }
  CLogLines ll(LL_ERROR);
  EXPECT_EQ(resObtainWorld("Temp/WorldStart/Missing.wld", 0, 0).Get(), nullptr);
}

TEST_F(WorldStart, TheGameParametersWithoutACurrentWorldTripTheGuardOnce) {
  // A guard site reports once until it is rearmed, so the count is taken after rearming. One call
  // with a current world adds nothing; two calls without one add 1 together.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  wldSetCurrentWorld(m_pwo, FALSE);
  CWorld::ApplyGlobalGameParams();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
  wldSetCurrentWorld(nullptr, FALSE);
  CWorld::ApplyGlobalGameParams();
  CWorld::ApplyGlobalGameParams();
  wldSetCurrentWorld(m_pwo, FALSE);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

// The installed parameters follow a reload to the resource that replaced
// them.
class CWsReplacedParams : public CGlobalGameParams {
public:
  CGlobalGameParams *wrp_pggpSuccessor = nullptr;
  // The getter turns to this when SOF_REPLACED is set, and installs what it returns.
  CSmartObject *Resolve(void) override { return wrp_pggpSuccessor; }
};

TEST_F(WorldStart, TheGameParametersFollowAReplacedResourceToItsSuccessor) {
  CGlobalGameParams *pggpWas = ggpGetGlobalGameParams();
  CGlobalGameParams ggpNew;
  CWsReplacedParams ggpOld;
  ggpOld.wrp_pggpSuccessor = &ggpNew;
  ggpSetGlobalGameParams(&ggpOld);
  EXPECT_EQ(ggpGetGlobalGameParams(), &ggpOld);
  ggpOld.so_ulFlags |= SOF_REPLACED;
  EXPECT_EQ(ggpGetGlobalGameParams(), &ggpNew);
  // The successor is the installed one from then on.
  ggpOld.wrp_pggpSuccessor = nullptr;
  // The old object now resolves to null and still has its flag, so a getter that went through it
  // again would not give ggpNew.
  EXPECT_EQ(ggpGetGlobalGameParams(), &ggpNew);
  ggpOld.so_ulFlags &= ~SOF_REPLACED;
  // Both parameter objects are locals, so the earlier pointer has to be back before they go out of
  // scope.
  ggpSetGlobalGameParams(pggpWas);
}

TEST_F(WorldStart, TheSourceRecordOfNoWorldTripsTheGuardOnceAndAWorldsIsMadeAnew) {
  const struct {
    const char *strCase;
    CWorldSaveData *(*pfn)(CWorld *);
  } aCases[] = {{"get", &CWorld::GetSourceInfo}, {"reset", &CWorld::ResetSourceInfo}};
  // Both functions share one signature and go through the same checks. Rearming in each case makes
  // the count start afresh: two calls with null give one report.
  for (const auto &c : aCases) {
    dbgRearmCodeGuardSites();
    const INDEX ctReports = dbgGetCodeGuardReportCount();
    EXPECT_EQ(c.pfn(nullptr), nullptr) << c.strCase;
    EXPECT_EQ(c.pfn(nullptr), nullptr) << c.strCase;
    EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1) << c.strCase;
  }
  EXPECT_EQ(CWorld::GetSourceInfo(m_pwo), nullptr);
  CWorldSaveData *pwsd = CWorld::ResetSourceInfo(m_pwo);
  ASSERT_NE(pwsd, nullptr);
  EXPECT_EQ(CWorld::GetSourceInfo(m_pwo), pwsd);
  pwsd->wsd_tmSimTime = simSecondsToTime(3.0f);
  pwsd->wsd_ulSaveCounter = 7;
  pwsd->wsd_strWorldFN = "Content/Old.wld";
  // A reset gives an empty record in place of the old one.
  CWorldSaveData *pwsdNew = CWorld::ResetSourceInfo(m_pwo);
  // The new record is judged by its contents and not by its address, because a freed record's
  // memory may be given out again. pwsd is not used after the reset.
  ASSERT_NE(pwsdNew, nullptr);
  EXPECT_EQ(CWorld::GetSourceInfo(m_pwo), pwsdNew);
  EXPECT_EQ(pwsdNew->wsd_tmSimTime, Time{0});
  EXPECT_EQ(pwsdNew->wsd_ulSaveCounter, 0u);
  EXPECT_TRUE(pwsdNew->wsd_strWorldFN.IsEmpty());
}

// The world to run takes the source world's record as it is; a world
// without one gets a record naming its file.
TEST_F(WorldStart, ThePreparedWorldTakesTheSourceRecordOrOneNamingTheFile) {
  const struct {
    bool bOwnRecord;
    const char *strExpected;
  } aCases[] = {
    {true, "{WLD_SRC_FN_START:Content/Levels/Orig.wld:WLD_SRC_FN_END}"},
    {false, "{WLD_SRC_FN_START:Temp/WorldStart/Prepared.wld:WLD_SRC_FN_END}"},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strExpected);
    CWorld *pwo = NewFileWorld();
    pwo->GetFile()->SetName("Temp/WorldStart/Prepared.wld");
    // The record names Orig.wld though the file is Prepared.wld, so the expected text shows which
    // of the two was used; counter 4 shows that more of the record than its name came along.
    if (c.bOwnRecord) {
      CWorldSaveData *pwsd = CWorld::ResetSourceInfo(pwo);
      pwsd->wsd_ulSaveCounter = 4;
      pwsd->wsd_strWorldFN = c.strExpected;
    }
    CSimulation sim;
    sim.sim_iInPlace = 0;
    CWorld *pwoRun = sim.PrepareWorld(pwo, nullptr);
    ASSERT_NE(pwoRun, nullptr);
    // With sim_iInPlace at 0 the world to run is another object than the source, so each has a
    // file to delete below.
    ASSERT_NE(pwoRun, pwo);
    const CWorldSaveData *pwsdRun = CWorld::GetSourceInfo(pwoRun);
    ASSERT_NE(pwsdRun, nullptr);
    EXPECT_STREQ(pwsdRun->wsd_strWorldFN.ConstData(), c.strExpected);
    if (c.bOwnRecord) {
      EXPECT_EQ(pwsdRun->wsd_ulSaveCounter, 4u);
    }
    // No world that is about to be deleted may stay current, so the fixture's takes over before
    // both files go.
    wldSetCurrentWorld(m_pwo, FALSE);
    obDeleteObject(pwoRun->GetFile());
    DeleteFileOf(pwo);
  }
}

}  // namespace
