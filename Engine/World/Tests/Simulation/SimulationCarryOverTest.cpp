// Stopping, changing and starting worlds: what a level change carries into
// the next world, what a stop logs, the runnable copy of a world with its
// spawn-mask filter, the shader recording of a level and the expiry of debug
// objects whose owner is gone.

#include "Engine/World/Tests/Simulation/SimulationTestSupport.h"
#include "Engine/World/Entities/Entity.h"
#include "Engine/World/SyncLists.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/NetworkState.h"
#include "Engine/Core/Threads/TaskPoolServices.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Rendering/Decals/DecalSchemes.h"
#include "Engine/Rendering/Domains/DecalDomain.h"
#include "Game/AI/Navigation/NavigationDomain.h"
#include "Engine/Base/Grid/GenericGrid2D.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchVariables.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/ShaderRecording.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugViews.h"
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

// An entity that asks to travel to the next world, noting what it hears.
class CCarriedTestEntity : public CSimTestEntity {
public:
  // Has no copy flag, so it comes through both whole and partial copies: the 3 written to the
  // world file is expected back in each.
  INDEX cte_iKept = 0;
  INDEX cte_iWholeCopiesOnly = 0;  // left out of partial copies
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CCarriedTestEntity>(); }
  BOOL PrepareForWorldChange(void) override;
  void PostWorldChange(void) override;
};

// These counters live outside the entities because the entities that hear the calls are deleted
// along with their world, and the tests read the counts afterwards.
static INDEX _ctPrepared = 0;
static INDEX _ctPostChange = 0;

// The TRUE is what gets an entity copied on a world change. Plain test entities don't add to the
// counter, so it gives the number of carried entities that were asked.
BOOL CCarriedTestEntity::PrepareForWorldChange(void) {
  _ctPrepared++;
  return TRUE;
}
void CCarriedTestEntity::PostWorldChange(void) { _ctPostChange++; }

// A sync list of another registered kind, counting its stops.
class CCountingSyncList : public CBaseSyncList {
public:
  INDEX csl_ctStops = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CCountingSyncList>(); }
  // Does nothing, so a change in the stop count can come from a Stop call alone.
  void Update(const Time &) override {}
  void Stop(void) override { csl_ctStops++; }
};

// The flag on the second member is the only difference between the two records. A partial copy
// passes that member over, and the copy then shows the 0 its initializer gave it.
static constexpr SDeclMember _admCarriedTestEntity[] = {
  MD_MEMBER(CCarriedTestEntity, cte_iKept, "INDEX"),
  MD_MEMBER(CCarriedTestEntity, cte_iWholeCopiesOnly, "INDEX").Flags(MDF_NOTPARTIALCOPY),
};

static constexpr SDeclRecord _adrCarryOverTest[] = {
  mdStruct<CCarriedTestEntity>("CCarriedTestEntity").Base("CSimTestEntity").Members(_admCarriedTestEntity),
  mdStruct<CCountingSyncList>("CCountingSyncList").Base("CBaseSyncList"),
};
MD_DECLARE_BLOCK("SimulationTest", "CarryOver", _adrCarryOverTest);

namespace {

// Each test gets a simulation of its own that loads worlds from disk through the resource loader,
// instead of running the fixture's world directly.
class SimulationCarryOver : public SimulationFixture {
protected:
  void SetUp() override {
    SimulationFixture::SetUp();
    // The thread is registered before the loader starts, and TearDown undoes the two in the
    // opposite order.
    thrRegisterMainThread();
    svcStartResourceLoader();
    // Static counters outlive a test, so they are zeroed here to keep one test's calls out of the
    // next one's counts.
    _ctPrepared = _ctPostChange = 0;
    m_psim = new CSimulation;
    simSetCurrentSimulation(m_psim);
    // Holding has to be off for a requested world to load; a stop turns it on again, so a test
    // that loads after a stop must repeat this call.
    m_psim->SetHolding(FALSE);
    // Copies: the stop deletes the running world's own file.
    m_psim->sim_iInPlace = 0;
  }
  void TearDown() override {
    // The simulation goes first, while the resource loader and the main thread's registration are
    // still in place.
    delete m_psim;
    m_psim = nullptr;
    svcStopResourceLoader();
    thrUnregisterMainThread();
    SimulationFixture::TearDown();
  }

  // A world file of plain and carried test entities, written to disk.
  void WriteCarryWorld(const char *strFile, INDEX ctPlain, INDEX ctCarried) {
    // Plain entities are added before carried ones, so with at least one plain entity, index 0 of
    // the loaded world is plain. The level change test relies on that order.
    WriteWorldFile(strFile, [&](CWorld *pwo) {
      for (INDEX i = 0; i < ctPlain; i++) pwo->wo_cenEntities.Add(new (mdTypeOf<CSimTestEntity>()) CSimTestEntity);
      for (INDEX i = 0; i < ctCarried; i++) {
        CCarriedTestEntity *pen = new (mdTypeOf<CCarriedTestEntity>()) CCarriedTestEntity;
        // Both values differ from the initial 0 and from each other, so a member that was left out
        // of a copy, or mixed up with the other, shows at once.
        pen->cte_iKept = 3;
        pen->cte_iWholeCopiesOnly = 4;
        pwo->wo_cenEntities.Add(pen);
      }
    });
  }
  // How many entities of the world are carried test entities.
  static INDEX CountCarried(CWorld *pwo) {
    INDEX ct = 0;
    for (INDEX i = 0; i < pwo->wo_cenEntities.Count(); i++) {
      // The comparison adds 1 for a carried test entity and 0 for another kind, since the cast
      // gives null there.
      ct += dynamic_cast<CCarriedTestEntity *>(pwo->wo_cenEntities[i]) != nullptr;
    }
    return ct;
  }
};

// World A holds 3 plain and 2 carried entities, world B holds 1 plain one. After the change B must
// hold 1 + 2 = 3, with nothing left waiting.
TEST_F(SimulationCarryOver, ALevelChangeCarriesTheEntitiesThatAskAndDropsTheRest) {
  WriteCarryWorld("Temp/Simulation/CarryA.wld", 3, 2);
  WriteCarryWorld("Temp/Simulation/CarryB.wld", 1, 0);
  {
    CLogLines ll(LL_INFO);
    m_psim->RequestWorld("Temp/Simulation/CarryA.wld", nullptr, 0);
    ASSERT_TRUE(StepUntilRunning(m_psim));
    EXPECT_TRUE(ll.Has("Started simulation on 'Temp/Simulation/CarryA.wld' in 0.00 seconds.\n"));
  }
  CWorld *pwoA = m_psim->GetWorld();
  ASSERT_NE(pwoA, nullptr);
  ASSERT_EQ(pwoA->wo_cenEntities.Count(), 5);
  // Handles rather than pointers, because they read as null once their object is deleted and so
  // can still be asked after the old world has gone.
  const Handle<CWorld> hwoA(pwoA);
  const Handle<CEntity> henPlain(pwoA->wo_cenEntities[0]);

  CLogLines ll;
  m_psim->RequestWorld("Temp/Simulation/CarryB.wld", nullptr, 0);
  // One step only: it stops world A but doesn't yet start world B. The copies can be seen in the
  // carry-over world just in between; stepping on until B runs would empty it.
  m_psim->Step();
  EXPECT_TRUE(ll.Has("Changing to 'Temp/Simulation/CarryB.wld'.\n"));
  EXPECT_TRUE(ll.HasPrefix("World deleted in "));
  EXPECT_FALSE(ll.HasPrefix("World Temp/Simulation/CarryA.wld couldn't be freed"));
  // The old world went with its plain entities; the copies wait in the
  // carry-over world.
  EXPECT_EQ(hwoA.Get(), nullptr);
  EXPECT_EQ(henPlain.Get(), nullptr);
  // One call for each of the two carried entities in A.
  EXPECT_EQ(_ctPrepared, 2);
  ASSERT_NE(m_psim->sim_pwoCarryOver.Get(), nullptr);
  EXPECT_EQ(m_psim->sim_ampCarried.Count(), 2);
  EXPECT_EQ(CountCarried(m_psim->sim_pwoCarryOver.Get()), 2);
  EXPECT_EQ(m_psim->sim_pwoCarryOver->wo_cenEntities.Count(), 2);

  ASSERT_TRUE(StepUntilRunning(m_psim));
  CWorld *pwoB = m_psim->GetWorld();
  ASSERT_NE(pwoB, nullptr);
  // B's own plain entity plus the two copies.
  EXPECT_EQ(pwoB->wo_cenEntities.Count(), 3);
  EXPECT_EQ(CountCarried(pwoB), 2);
  EXPECT_EQ(_ctPostChange, 2);
  // Starting B takes the copies out of the carry-over world, which is then dropped together with
  // the list that tracked them.
  EXPECT_EQ(m_psim->sim_pwoCarryOver.Get(), nullptr);
  EXPECT_EQ(m_psim->sim_ampCarried.Count(), 0);
  EXPECT_EQ(wldGetCurrentWorld(), pwoB);
}

TEST_F(SimulationCarryOver, ARestoredWorldLeavesTheCopiesInTheCarryOverWorldUntilTheNextStop) {
  WriteCarryWorld("Temp/Simulation/CarryC.wld", 1, 1);
  m_psim->RequestWorld("Temp/Simulation/CarryC.wld", nullptr, 0);
  ASSERT_TRUE(StepUntilRunning(m_psim));
  // Called directly, with no next world requested, so the copy stays in the carry-over world. Of
  // the two entities only the carried one is listed.
  m_psim->StopWorld(TRUE);
  ASSERT_EQ(m_psim->sim_ampCarried.Count(), 1);
  const Handle<CWorld> hwoCarryOver(m_psim->sim_pwoCarryOver.Get());
  CSimTestEntity *penCopy = static_cast<CSimTestEntity *>(m_psim->sim_ampCarried[0].mp_pvObject);
  const Handle<CEntity> henCopy(penCopy);

  // A saved game's world starts: nothing is brought in.
  CSavedGame *psgRestoring = reinterpret_cast<CSavedGame *>(&_ctPrepared);
  // A saved game pointer that isn't null makes StartWorld treat the world as restored. This one
  // points at a counter and not at a saved game, so nothing may read through it, and it is cleared
  // right after the call.
  m_psim->sim_psgSavedGame = psgRestoring;
  // The world and the running flag are set by hand, so StartWorld works on the fixture's own world
  // without a load.
  m_psim->sim_pwoWorld = m_pwo;
  m_psim->sim_bWorldRunning = TRUE;
  m_psim->StartWorld();
  m_psim->sim_psgSavedGame = nullptr;
  EXPECT_EQ(CountCarried(m_pwo), 0);
  EXPECT_EQ(_ctPostChange, 0);
  EXPECT_EQ(m_psim->sim_pwoCarryOver.Get(), hwoCarryOver.Get());
  EXPECT_NE(henCopy.Get(), nullptr);

  // The next stop is what clears up copies that were never brought in: the carry-over world, its
  // list and the copy itself all go.
  m_psim->Stop();
  EXPECT_EQ(m_psim->sim_pwoCarryOver.Get(), nullptr);
  EXPECT_EQ(m_psim->sim_ampCarried.Count(), 0);
  EXPECT_EQ(hwoCarryOver.Get(), nullptr);
  EXPECT_EQ(henCopy.Get(), nullptr);
}

// A decal list of a group with the given decal identifiers.
static CDynamicDecalList DecalList(const char *strGroup, INDEX ctMax, std::vector<ULONG> aulIDs) {
  CDynamicDecalList ddl;
  ddl.ddl_ddgGroup.dgc_idGroupID = IDENT::FromString(strGroup);
  ddl.ddl_ddgGroup.dgc_ctMaxDecals = ctMax;
  // Push hands back the new decal, so its identifier is set in place.
  for (ULONG ulID : aulIDs) ddl.ddl_addDecals.Push().dd_ulDecalID = ulID;
  return ddl;
}

// The saved lists are "Stains" and "Bullets", the game's groups are "Bullets" and "Blood".
// Starting must drop the first, keep the decals of the second and add an empty list for the third.
TEST_F(SimulationCarryOver, ARestoredWorldStartsItsDomainsAroundWhatItKeptAndThenHearsTheRestore) {
  CSimTestEntity *pen = new (mdTypeOf<CSimTestEntity>()) CSimTestEntity;
  m_pwo->wo_cenEntities.Add(pen);
  // The game knows two groups now; the saved game had one of them and one
  // the game no longer has.
  CDecalGroupHolder *pdghWas = renGetCurrentDecalGroups();
  Ptr<CDecalGroupHolder> pdgh = new (mdTypeOf<CDecalGroupHolder>()) CDecalGroupHolder;
  pdgh->dgh_adgcGroups.New(2);
  pdgh->dgh_adgcGroups[0].dgc_idGroupID = IDENT::FromString("Bullets");
  // Differs from the 3 in the saved list, so the check below can tell which limit won.
  pdgh->dgh_adgcGroups[0].dgc_ctMaxDecals = 10;
  pdgh->dgh_adgcGroups[1].dgc_idGroupID = IDENT::FromString("Blood");
  decSetGlobalDecalGroups(pdgh.Get());
  CStaticStackArray<CDynamicDecalList> &addl = m_pwo->wo_pddDecals->dd_ddhDecalHolder.ddh_addlLists;
  addl.Clear();
  // Put ahead of "Bullets" so that the kept list has to move from index 1 to index 0: the result
  // follows the order of the game's groups, not that of the saved lists.
  addl.Push() = DecalList("Stains", -1, {7});
  addl.Push() = DecalList("Bullets", 3, {4, 5});
  // The saved obstacle grid is not the world's.
  CNavigationDomain *pnd = m_pwo->wo_pndNavigation;
  ASSERT_NE(pnd, nullptr);
  // A grid with other settings than the world's, so the checks on level and size show that
  // StartWorld made it anew.
  pnd->SetGrid(6, 1024.0f);
  // Cleared just before the start, so the restore and boot counts below come from StartWorld
  // alone.
  simtGetNotes().Clear();

  m_psim->sim_psgSavedGame = reinterpret_cast<CSavedGame *>(&_ctPrepared);
  m_psim->sim_pwoWorld = m_pwo;
  m_psim->sim_bWorldRunning = TRUE;
  m_psim->StartWorld();
  m_psim->sim_psgSavedGame = nullptr;

  ASSERT_EQ(addl.Count(), 2);
  EXPECT_EQ(addl[0].ddl_ddgGroup.dgc_idGroupID, IDENT::FromString("Bullets"));
  // The limit comes from the game's group (10), while the decals 4 and 5 come from the saved list.
  EXPECT_EQ(addl[0].ddl_ddgGroup.dgc_ctMaxDecals, 10);
  ASSERT_EQ(addl[0].ddl_addDecals.Count(), 2);
  EXPECT_EQ(addl[0].ddl_addDecals[1].dd_ulDecalID, 5u);
  EXPECT_EQ(addl[1].ddl_ddgGroup.dgc_idGroupID, IDENT::FromString("Blood"));
  EXPECT_EQ(addl[1].ddl_addDecals.Count(), 0);
  ASSERT_NE(pnd->nd_pggDynObstaclesGrid, nullptr);
  EXPECT_EQ(pnd->nd_pggDynObstaclesGrid->gg_iGridLevels, m_pwo->wo_iGridSubdivision);
  EXPECT_EQ(pnd->nd_pggDynObstaclesGrid->gg_fGridWorldSize, m_pwo->wo_fGridWorldSize);
  // Resumed, not booted again.
  EXPECT_EQ(simtGetNotes().stn_ctAfterRestore, 1);
  EXPECT_EQ(simtGetNotes().stn_ctBoots, 0);

  // The world belongs to the fixture, so it is taken back from the simulation before TearDown
  // deletes the simulation.
  m_psim->sim_pwoWorld = nullptr;
  m_psim->sim_bWorldRunning = FALSE;
  addl.Clear();
  decSetGlobalDecalGroups(pdghWas);
}

TEST_F(SimulationCarryOver, RunnableCopiesAreWholeAndCarriedCopiesLeaveOutWholeCopyMembersWhileTheThreadAsksForPartialCopies) {
  WriteCarryWorld("Temp/Simulation/CarryP.wld", 0, 1);
  // The thread's option goes back even when a case fails half-way.
  struct SRestorePartial {
    ULONG rp_ulWas = mdGetCopyModeFlag();
    ~SRestorePartial() { mdGetCopyModeFlag() = rp_ulWas; }
  } rp;
  const struct {
    ULONG ulPartial;
  } aCases[] = {{0}, {1}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.ulPartial);
    mdGetCopyModeFlag() = c.ulPartial;
    // A stop holds the next load and leaves no current simulation.
    simSetCurrentSimulation(m_psim);
    m_psim->SetHolding(FALSE);
    m_psim->RequestWorld("Temp/Simulation/CarryP.wld", nullptr, 0);
    ASSERT_TRUE(StepUntilRunning(m_psim));
    CWorld *pwo = m_psim->GetWorld();
    ASSERT_NE(pwo, nullptr);
    ASSERT_EQ(pwo->wo_cenEntities.Count(), 1);
    CCarriedTestEntity *pen = dynamic_cast<CCarriedTestEntity *>(pwo->wo_cenEntities[0]);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->cte_iKept, 3);
    // The world to run is copied whole, and the thread's mode is back.
    EXPECT_EQ(pen->cte_iWholeCopiesOnly, 4);
    EXPECT_EQ(mdGetCopyModeFlag(), c.ulPartial);
    // The carried copy is made the same way.
    pen->cte_iWholeCopiesOnly = 5;
    m_psim->StopWorld(TRUE);
    ASSERT_EQ(m_psim->sim_ampCarried.Count(), 1);
    CCarriedTestEntity *penCarried =
        dynamic_cast<CCarriedTestEntity *>(static_cast<CObject *>(m_psim->sim_ampCarried[0].mp_pvObject));
    ASSERT_NE(penCarried, nullptr);
    EXPECT_EQ(penCarried->cte_iKept, 3);
    // In mode 0 the copy is whole and has the 5. In mode 1 the flagged member is passed over and
    // keeps its initial 0, while the unflagged one above still arrives as 3.
    EXPECT_EQ(penCarried->cte_iWholeCopiesOnly, c.ulPartial != 0 ? 0 : 5);
    // Drops the carried copy, so the next case starts with an empty carry-over list.
    m_psim->Stop();
  }
}

// A server that counts the deletions it is told of.
class CDeletionCountingServer : public CNetworkInterface {
public:
  INDEX dcs_ctDeleted = 0;
  // Together the three answers describe a server of a networked game, which is the role that would
  // tell others about deleted entities.
  BOOL IsClient(void) const override { return FALSE; }
  BOOL IsServer(void) const override { return TRUE; }
  BOOL IsLocal(void) const override { return FALSE; }
  CDeclaredGlobal *FindMemberFunction(CDataType *, const IDENT &, ULONG) override { return nullptr; }
  void SendRemoteCall_t(CExceptionContext &, IArgumentStack &, const IDENT &, ULONG, BOOL) override {}
  void OnEntityCreated(const Handle<CEntity> &) override {}
  void OnEntityDeleted(const Handle<CEntity> &) override { dcs_ctDeleted++; }
  void AddTemplate(CEntity *) override {}
};

TEST_F(SimulationCarryOver, TheEntitiesOfAStoppedWorldGoWithoutAnnouncements) {
  WriteCarryWorld("Temp/Simulation/CarryF.wld", 3, 0);
  m_psim->RequestWorld("Temp/Simulation/CarryF.wld", nullptr, 0);
  ASSERT_TRUE(StepUntilRunning(m_psim));
  // Set up after the world is running, so loading and starting it happen without this interface.
  CDeletionCountingServer dcs;
  netSetNetworkInterface(&dcs);
  SNetworkState ns;
  ns.ns_bInterface = TRUE;
  ns.ns_bServer = TRUE;
  ns.ns_bAuthority = TRUE;
  // The state flags must agree with the interface, which says it is a server; both are put back at
  // the end.
  netSetState(ns);
  const Handle<CWorld> hwo(m_psim->GetWorld());
  m_psim->Stop();
  EXPECT_EQ(hwo.Get(), nullptr);
  // Three entities were deleted with their world, yet none was reported one by one.
  EXPECT_EQ(dcs.dcs_ctDeleted, 0);
  // The mark for a world being deleted must be down again after the stop, or later single
  // deletions would be taken for part of one.
  EXPECT_FALSE(wldIsDeletingWorld());
  netSetState(SNetworkState());
  // The interface is a local of this test, so the global pointer to it must be cleared before the
  // test returns.
  netSetNetworkInterface(nullptr);
}

TEST_F(SimulationCarryOver, StoppingWithoutAWorldLogsTheStopButNoDeletion) {
  CLogLines ll;
  m_psim->Stop();
  const std::vector<std::string> astr = ll.Lines();
  // An assert, because the lines are indexed next and a shorter log would be read past its end.
  ASSERT_GE(astr.size(), 4u);
  // Searching backwards from position 0 finds the prefix only at the very start, so a result of 0
  // means the line begins with it. The rest of the line varies and isn't compared.
  EXPECT_EQ(astr[0].rfind("Timestamp: ", 0), 0u) << astr[0];
  EXPECT_EQ(astr[1], "Stopping simulation.\n");
  EXPECT_TRUE(ll.Has("World stopped in 0.00sec.\n"));
  EXPECT_FALSE(ll.HasPrefix("World deleted in "));
  EXPECT_EQ(simGetCurrentSimulation(), nullptr);
}

TEST_F(SimulationCarryOver, SavingWhileALoadIsPendingIsRefused) {
  WriteCarryWorld("Temp/Simulation/CarryD.wld", 1, 0);
  m_psim->RequestWorld("Temp/Simulation/CarryD.wld", nullptr, 0);
  ASSERT_TRUE(StepUntilRunning(m_psim));
  CStream strm;
  strm.CreateMemoryStream();
  {
    CExceptionContext ec;
    m_psim->Save_t(ec, strm);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
  }
  // No step follows, so the request is still pending when the save is tried, although the old
  // world is still there.
  m_psim->RequestWorld("Temp/Simulation/CarryD.wld", nullptr, 0);
  CExceptionContext ec;
  m_psim->Save_t(ec, strm);
  EXPECT_EQ(std::string(ec.GetText()), "Cannot save simulation state - not within a valid simulation.");
}

TEST_F(SimulationCarryOver, ARecordedLevelWritesTheProgramsItUsed) {
  // With an error code, removing a list that doesn't exist is no failure and throws nothing.
  std::error_code ecFs;
  const std::string strList = filGetSystemPath("temp:/ShaderCache/CarryE.txt").ConstData();
  std::filesystem::remove(strList, ecFs);
  // Empties the tables so that the program declared next is the only one that could be written to
  // the list.
  gfxResetTables();
  const INDEX iProgram = gfxDeclareProgram(nullptr, GFX_PIXEL_PROG, "main", nullptr);
  gfxGetProgram(iProgram)->gp_ubState = GFXPS_OBJECT;
  // Written to the list as eight hexadecimal digits, so 0xC0FFEE becomes 00C0FFEE.
  gfxGetProgram(iProgram)->gp_ulCompiler = 0xC0FFEE;
  // Marked as used before the level starts, to show that the start clears the mark.
  gfxGetProgram(iProgram)->gp_ulFlags |= GFXPF_USED;
  const INDEX iWas = gfx_iShaderPretouching;
  // Recording is switched on by this setting, so it must be set before the world starts; the old
  // value is put back after the stop.
  gfx_iShaderPretouching = 2;

  WriteCarryWorld("Temp/Simulation/CarryE.wld", 1, 0);
  m_psim->RequestWorld("Temp/Simulation/CarryE.wld", nullptr, 0);
  ASSERT_TRUE(StepUntilRunning(m_psim));
  EXPECT_TRUE(shaIsRecordingShaders());
  // Used before the level started: not the level's.
  EXPECT_EQ(gfxGetProgram(iProgram)->gp_ulFlags & GFXPF_USED, 0u);
  // Marked again while recording, which is what puts the program in the list that the stop writes.
  gfxGetProgram(iProgram)->gp_ulFlags |= GFXPF_USED;
  m_psim->Stop();
  EXPECT_FALSE(shaIsRecordingShaders());
  gfx_iShaderPretouching = iWas;

  // Opened as binary so that the carriage return stays in the text and the line end can be
  // compared exactly.
  std::ifstream is(strList, std::ios::binary);
  std::stringstream ss;
  ss << is.rdbuf();
  EXPECT_EQ(ss.str(), "00C0FFEE\r\n");
  std::filesystem::remove(strList, ecFs);
  gfxResetTables();
}

TEST_F(SimulationFixture, ADebugObjectOfADeletedOwnerIsGoneAfterTheNextStep) {
  RunPlainWorld();
  // Started once for the run, as the program does: a stop would forget the
  // categories registered at start-up.
  if (dbgGetDebugConfig() == nullptr) svcStartDebugConfig();
  dbgGetDebugConfig()->dc_bDebuggingAllowed = TRUE;
  CSimTestEntity *pen = new (mdTypeOf<CSimTestEntity>()) CSimTestEntity;
  m_pwo->wo_cenEntities.Add(pen);
  const IDENT idCategory = IDENT::FromString("SimulationCarryOverTest");
  // Owned by the entity through a handle, so the step can tell when the owner has gone.
  dbgGetDebugViewPoint(CMetaHandle(pen, mdTypeOf<CSimTestEntity>()), IDENT(), idCategory, "Owned", Vector3f());
  // An empty handle means no owner at all, which must not be confused with an owner that was
  // deleted: this object has to survive.
  dbgGetDebugViewPoint(CMetaHandle(), IDENT(), idCategory, "Free", Vector3f());
  Frame(0.05);
  EXPECT_EQ(dbgGetDebugObjectCount(), 2);
  pen->Delete();
  Frame(0.05);
  ASSERT_EQ(dbgGetDebugObjectCount(), 1);
  EXPECT_STREQ(dbgGetDebugObject(0)->do_strName.ConstData(), "Free");
  // The debug configuration and its objects outlive the test, so both are left as the next test
  // expects them.
  dbgRemoveAllDebugObjects();
  dbgGetDebugConfig()->dc_bDebuggingAllowed = FALSE;
}

TEST_F(SimulationFixture, TheInterfacePauseOfALocalGameSilencesEveryListOfTheWorld) {
  RunPlainWorld();
  CCountingSyncList *psl = new (mdTypeOf<CCountingSyncList>()) CCountingSyncList;
  m_pwo->wo_cslSyncLists.Add(psl);
  m_psim->PauseForInterface();
  EXPECT_EQ(psl->csl_ctStops, 1);
  // While paused, a frame of 0.05 seconds advances the simulation by nothing.
  EXPECT_EQ(Frame(0.05), 0.0);
  m_psim->ResumeFromInterface();
  EXPECT_GT(Frame(0.05), 0.0);
  m_psim->Stop();
  // One stop from the pause and one from the simulation's own stop. Resuming adds none.
  EXPECT_EQ(psl->csl_ctStops, 2);
}

// With game mode 1 the deciding bit is 1 << 1 = 0x2. Masks 0xFFFFFFFF and 0x2 have it and are
// kept; 0x1 and 0x5 (binary 101) lack it and are dropped.
TEST_F(WorldFixture, APreparedCopyDropsTheEntitiesOutsideTheGameModesSpawnMask) {
  Ptr<CWorld> pwoFixture = m_pwo;
  CWorld *pwo = NewFileWorld();
  pwo->GetFile()->SetName("Temp/Simulation/Masked.wld");
  wldSetCurrentWorld(pwo, FALSE);
  const ULONG aulMasks[] = {0xFFFFFFFFUL, 0x1UL, 0x2UL, 0x5UL};
  std::set<ULONG> setKept;
  for (ULONG ulMask : aulMasks) {
    CPrpTestProperties *pep = NewPlaced("Masked");
    pep->ep_ulSpawnMask = ulMask;
    if (ulMask & 0x2UL) setKept.insert(pep->ep_ulEntityID);
  }
  ASSERT_EQ(pwo->wo_cenEntities.Count(), 4);
  // This flag brings the logged error about reinitializing but doesn't stop the copy from being
  // made.
  pwo->GetFile()->rf_ulFileFlags |= RFF_NEEDSREINIT;

  sim_bSpawnMaskFilter = TRUE;
  sim_iGameModeIndex = 1;
  CSimulation sim;
  CLogLines ll(LL_ERROR);
  CWorld *pwoCopy = sim.PrepareWorld(pwo, nullptr);
  // The filter settings are global, so they are reset before the checks: a failing assert would
  // leave the test early and keep them set.
  sim_bSpawnMaskFilter = FALSE;
  sim_iGameModeIndex = 0;
  EXPECT_TRUE(ll.Has("World Temp/Simulation/Masked.wld needs to be reinitialized before running simulation on it.\n"));
  ASSERT_NE(pwoCopy, nullptr);
  ASSERT_NE(pwoCopy, pwo);
  EXPECT_TRUE(simIsRunnableWorldFile(pwoCopy->GetFile()));
  std::set<ULONG> setCopied;
  for (INDEX i = 0; i < pwoCopy->wo_cenEntities.Count(); i++) setCopied.insert(pwoCopy->wo_cenEntities[i]->en_ulEntityID);
  // Compared by entity identifier, because the copies are other objects than the originals; sets
  // make the order irrelevant.
  EXPECT_EQ(setCopied, setKept);
  // The filter works on the copy, so the source world still has its four entities.
  EXPECT_EQ(pwo->wo_cenEntities.Count(), 4);
  // The copy knows where it came from.
  ASSERT_NE(pwoCopy->wo_pwsdSaveData, nullptr);
  EXPECT_STREQ(pwoCopy->wo_pwsdSaveData->wsd_strWorldFN.ConstData(),
               "{WLD_SRC_FN_START:Temp/Simulation/Masked.wld:WLD_SRC_FN_END}");
  CWorldSaveCounter *pwsc = pwo->wo_pwscSaveCounter.Get();
  // A source world without a save counter is recorded as 0xFFFFFFFF.
  EXPECT_EQ(pwoCopy->wo_pwsdSaveData->wsd_ulSaveCounter, pwsc != nullptr ? pwsc->wsc_ulSaveCounter : 0xFFFFFFFFUL);
  // The fixture's world is made current again before the copy is deleted through its file.
  wldSetCurrentWorld(m_pwo, FALSE);
  obDeleteObject(pwoCopy->GetFile());

  // A world without a file has nothing to run.
  EXPECT_EQ(sim.PrepareWorld(m_pwo, nullptr), nullptr);
  EXPECT_EQ(sim.PrepareWorld(nullptr, nullptr), nullptr);
}

}  // namespace

