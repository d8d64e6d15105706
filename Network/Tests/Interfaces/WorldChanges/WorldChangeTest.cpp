// A server and a client in one process over the test socket layer, each with
// its own copy of the world, change worlds together: the server purges and
// announces, the client forgets the old world's replicas and loads the new
// one, and the server's state of the new world binds the client's copies.
// A server whose world was cleared sends nothing until the next world is
// announced or its simulation's stop has run.

#include "Network/Interfaces/ServerInterface.h"
#include "Network/Interfaces/ClientInterface.h"
#include "Network/Interfaces/ConnectionSettings.h"
#include "Network/Messages/EntityMessages.h"
#include "Network/Messages/RemoteCallMessages.h"
#include "Network/Messages/WorldChangeMessages.h"
#include "Network/Replication/UpdateWriter.h"
#include "Network/NetworkState.h"
#include "Network/Tests/Interfaces/InProcessGame.h"
#include "Network/NetworkConstants.h"
#include "Network/Messages/ConnectionMessages.h"
#include "Game/Loading/WorldLoader.h"
#include "Game/States/AppStates.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A static entity: both sides load it from the world file.
class CWorldChangeTestEntity : public CBaseEntity {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CWorldChangeTestEntity>(); }
  ENetBehavior GetNetBehavior(void) const override { return NEB_STATIC; }
};

constexpr SDeclRecord _adrWorldChangeTest[] = {
  mdStruct<CWorldChangeTestEntity>("CWorldChangeTestEntity").Base("CBaseEntity"),
};

}  // namespace

MD_DECLARE_BLOCK("WorldChangeTest", "WorldChangeTest", _adrWorldChangeTest);

namespace {

CScriptInterface *WorldChangeScripts(void) { return scrCreateInterface(); }

// The server's simulation: its world runs under the name the test gives,
// unless a load is requested.
class CChangingServerSimulation : public CSimulation {
public:
  CString ss_strWorld = "Content/A.wld";
  BOOL IsLoadingWorld(void) override { return sim_pwlLoader->IsRequested(); }
  BOOL IsRunning(void) override { return !IsLoadingWorld(); }
  CString GetWorldFileName(void) override { return ss_strWorld; }
};

// One side's world: static entities of the identifiers, in a world of its
// own.
struct SSideWorld {
  Ptr<CWorld> sw_pwo;
  std::vector<CEntity *> sw_apen;
};

class WorldChange : public ::testing::Test {
protected:
  CFileTestRoot wc_ftr;
  CChangingServerSimulation wc_simServer;
  CSimulation wc_simClient;
  CSimulation wc_simClient2;
  // Each side makes its simulation current itself, and the sessions keep
  // their own simulation time.
  CInProcessGame wc_ipg{nullptr, FALSE};
  SSideWorld wc_swServer, wc_swClient;
  std::unique_ptr<CServerInterface> wc_psi;
  // The client takes the server's first world as it is: its copy is there.
  std::unique_ptr<CInProcessClient> wc_pci;
  // A second client, when a test connects one.
  SSideWorld wc_swClient2;
  std::unique_ptr<CInProcessClient> wc_pci2;

  void SetUp() override {
    sltDeclareScriptLua("Engine");
    if (modFindModule("WorldChangeTest") == nullptr) mdDeclareModule("WorldChangeTest");
    scrSetInterfaceFactory(&WorldChangeScripts);
    wc_ftr.Write("Content/A.wld", "world");
    wc_ftr.Write("Content/B.wld", "world");
    wc_swServer = MakeWorld({1, 2});
    wc_swClient = MakeWorld({1, 2});

    wc_psi = std::make_unique<CServerInterface>();
    ASSERT_TRUE(wc_ipg.StartServer(*wc_psi, "Bin/WorldChangeTest.module"));
    // The first world runs.
    Server();
    netAnnounceWorldChanged();
    wc_pci = Connect();
    Frames(10);
    ASSERT_EQ(wc_psi->si_ancConnections[0].nc_iState, NCS_CONNECTED);
    ASSERT_EQ(wc_pci->ni_iState, NIS_RUNNING);
  }
  void TearDown() override {
    CInProcessGame::StopAll({wc_pci2.get(), wc_pci.get(), wc_psi.get()});
    wc_pci2.reset();
    wc_pci.reset();
    wc_psi.reset();
    wldSetCurrentWorld(nullptr, FALSE);
    wc_swServer = SSideWorld();
    wc_swClient = SSideWorld();
    wc_swClient2 = SSideWorld();
    scrSetInterfaceFactory(nullptr);
    netGetUpdateWriter().Reset();
  }

  // A client started and connecting to the server.
  std::unique_ptr<CInProcessClient> Connect(void) { return wc_ipg.Connect(*wc_psi); }
  SSideWorld MakeWorld(const std::vector<ULONG> &aulIDs) {
    SSideWorld sw;
    sw.sw_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(sw.sw_pwo.Get(), FALSE);
    for (ULONG ulID : aulIDs) {
      CMetaPointer mp;
      mdCreateObjectOfType(mp, mdTypeOf<CWorldChangeTestEntity>());
      CEntity *pen = static_cast<CEntity *>(mp.mp_pvObject);
      pen->en_ulEntityID = ulID;
      wldAddEntity(pen);
      sw.sw_apen.push_back(pen);
    }
    wldSetCurrentWorld(nullptr, FALSE);
    return sw;
  }
  // Makes one side's simulation, world and interface current.
  void Server(void) { MakeSideCurrent(wc_psi.get(), &wc_simServer, wc_swServer); }
  void Client(void) { MakeSideCurrent(wc_pci.get(), &wc_simClient, wc_swClient); }
  void MakeSideCurrent(CNetworkInterface *pni, CSimulation *psim, const SSideWorld &sw) {
    simSetCurrentSimulation(psim);
    wldSetCurrentWorld(sw.sw_pwo.Get(), FALSE);
    netSetNetworkInterface(pni);
  }
  void Frames(INDEX ctFrames) {
    for (INDEX i = 0; i < ctFrames; i++) {
      CInProcessGame::Advance();
      Server();
      CInProcessGame::Step();
      Client();
      CInProcessGame::Step();
      if (wc_pci2 != nullptr) {
        MakeSideCurrent(wc_pci2.get(), &wc_simClient2, wc_swClient2);
        CInProcessGame::Step();
      }
    }
    netSetNetworkInterface(nullptr);
  }
  // The client entity that stands for the server entity, or null.
  CEntity *Bound(CEntity *penServer) {
    return wc_pci->ci_rtReplicas.GetLocalEntity(penServer->GetHandle().GetValue());
  }
  CNetworkConnection &Connection(void) { return wc_psi->si_ancConnections[0]; }
  std::vector<ULONG> QueuedTypes(void) {
    std::vector<ULONG> aul;
    for (CNetworkMessage *pnm : Connection().nc_ssSocket.ss_apnmOutgoing) aul.push_back(pnm->nm_ulType);
    return aul;
  }
  // The client's load of the world it was asked for is done.
  void ClientWorldLoaded(const SSideWorld &sw) {
    wc_swClient = sw;
    wc_simClient.sim_pwlLoader->Reset();
  }
  // Datagrams the server has sent so far.
  size_t ServerDatagrams(void) {
    CTestSocket *pts = wc_ipg.ipg_tsl.FindSocket(wc_psi->si_ciComm.ci_uwPort);
    return pts != nullptr ? pts->ts_atdSent.size() : 0;
  }
  // The server begins a change to the world, announcing it.
  void ServerChangesTo(const char *strWorld, INDEX iChangeValue) {
    Server();
    netAnnounceWorldChange(strWorld, iChangeValue);
    netSetNetworkInterface(nullptr);
  }
};

}  // namespace

TEST_F(WorldChange, TheClientFollowsTheServerAndBindsTheNewWorldsStaticEntities) {
  for (size_t i = 0; i < 2; i++) EXPECT_EQ(Bound(wc_swServer.sw_apen[i]), wc_swClient.sw_apen[i]);

  CLogLines ll;
  ServerChangesTo("Content/B.wld", 1);
  EXPECT_TRUE(wc_psi->si_bWorldChange);
  ASSERT_FALSE(QueuedTypes().empty());
  EXPECT_EQ(QueuedTypes().back(), (ULONG)NMT_PRE_WORLD_CHANGE);
  Frames(3);
  EXPECT_TRUE(ll.Has("Changing world to: Content/B.wld.\n"));
  EXPECT_EQ(ll.Count(LL_TRACE, "Changing over to Content/B.wld\n"), 1);
  EXPECT_EQ(wc_pci->ni_iState, NIS_LOADING);
  EXPECT_EQ(wc_pci->ci_rtReplicas.Count(), 0);
  EXPECT_TRUE(wc_simClient.sim_pwlLoader->IsRequested());
  EXPECT_STREQ(wc_simClient.sim_pwlLoader->GetWorldName().ConstData(), "Content/B.wld");
  EXPECT_TRUE(wc_simClient.sim_bChangePending);
  EXPECT_EQ(wc_simClient.sim_iChangeValue, 1);

  // The server's new world runs; its identifiers overlap the old ones only
  // in 2, which must bind anew.
  wc_swServer = MakeWorld({2, 7, 8});
  wc_simServer.ss_strWorld = "Content/B.wld";
  Server();
  netAnnounceWorldChanged();
  netSetNetworkInterface(nullptr);
  EXPECT_FALSE(wc_psi->si_bWorldChange);
  // The outcome, then what the client needs to follow the world; the
  // session parameters go again.
  const std::vector<ULONG> aulQueued = QueuedTypes();
  ASSERT_GE(aulQueued.size(), 3u);
  EXPECT_EQ(std::vector<ULONG>(aulQueued.begin(), aulQueued.begin() + 3),
            (std::vector<ULONG>{NMT_POST_WORLD_CHANGE, NMT_REMAPLIST, NMT_MODULEINDEX}));
  EXPECT_EQ(Connection().nc_spLastSent.sp_iMaxBPS, -1);

  // Still loading, the client reads nothing of it.
  Frames(3);
  EXPECT_EQ(wc_pci->ci_rtReplicas.Count(), 0);
  ClientWorldLoaded(MakeWorld({2, 7, 8}));
  Frames(5);
  EXPECT_EQ(wc_pci->ni_iState, NIS_RUNNING);
  for (size_t i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Bound(wc_swServer.sw_apen[i]), wc_swClient.sw_apen[i]);
  }
  EXPECT_EQ(wc_pci->ci_rtReplicas.Count(), 3);
  EXPECT_STREQ(wc_pci->GetModuleName(0).ConstData(), "Bin/WorldChangeTest.module");
  EXPECT_FALSE(ll.Has("Server failed changing to new world.\n"));
}

TEST_F(WorldChange, TheChangeKeepsReliableCallsAndDropsWhatTheOldWorldMade) {
  CSessionSocket &ss = Connection().nc_ssSocket;
  CNMReliableRPC *pnmReliable = new CNMReliableRPC;
  pnmReliable->nmrc_ulTarget = wc_swServer.sw_apen[0]->GetHandle().GetValue();
  pnmReliable->nmrc_iFunction = 1;
  ss.Queue(pnmReliable);
  CNMUnreliableRPC *pnmUnreliable = new CNMUnreliableRPC;
  pnmUnreliable->nmrc_ulTarget = pnmReliable->nmrc_ulTarget;
  pnmUnreliable->nmrc_iFunction = 2;
  ss.Queue(pnmUnreliable);
  ss.Queue(new CNMUpdateEntity);
  ASSERT_FALSE(Connection().nc_erReplication.er_areRecords.empty());

  Server();
  wc_psi->OnWorldChangeBegin();
  EXPECT_EQ(QueuedTypes(), (std::vector<ULONG>{NMT_RELIABLE_RPC}));
  EXPECT_TRUE(Connection().nc_erReplication.er_areRecords.empty());
  EXPECT_TRUE(Connection().nc_erReplication.er_ahenDeferred.empty());
  // While the change lasts only the platform's messages are broadcast, and
  // the old world's entities are no longer announced.
  wc_psi->Broadcast(CNMKeepAlive());
  wc_psi->OnEntityCreated(wc_swServer.sw_apen[1]->GetHandle());
  EXPECT_EQ(QueuedTypes(), (std::vector<ULONG>{NMT_RELIABLE_RPC}));
  EXPECT_TRUE(Connection().nc_erReplication.er_areRecords.empty());
  // The announcement passes the filter; the filter stays.
  wc_psi->OnPreWorldChange("Content/B.wld", FALSE);
  EXPECT_EQ(QueuedTypes(), (std::vector<ULONG>{NMT_RELIABLE_RPC, NMT_PRE_WORLD_CHANGE}));
  EXPECT_TRUE(wc_psi->si_bWorldChange);
  const CNMPreWorldChange *pnmpwc = dynamic_cast<const CNMPreWorldChange *>(ss.ss_apnmOutgoing.back());
  ASSERT_NE(pnmpwc, nullptr);
  EXPECT_STREQ(pnmpwc->nmpwc_strWorld.ConstData(), "Content/B.wld");
  EXPECT_FALSE(pnmpwc->nmpwc_bPreviousLevelFinished);
  netSetNetworkInterface(nullptr);
}

TEST_F(WorldChange, AFinishedLevelWithoutAnApplicationStateAnnouncesNothing) {
  Server();
  appSetCurrentState(nullptr);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  wc_psi->OnWorldChangeBegin();
  wc_psi->OnPreWorldChange("Content/B.wld", TRUE);
  EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 1);
  EXPECT_TRUE(QueuedTypes().empty());
  appSetCurrentState(&wc_ipg.ipg_npi);
  netSetNetworkInterface(nullptr);
}

TEST_F(WorldChange, AFailedChangeStopsTheClient) {
  ServerChangesTo("Content/B.wld", 0);
  Frames(3);
  ASSERT_EQ(wc_pci->ni_iState, NIS_LOADING);
  CLogLines ll;
  Server();
  netNoWorldRunning();
  netSetNetworkInterface(nullptr);
  EXPECT_FALSE(wc_psi->si_bWorldChange);
  EXPECT_EQ(QueuedTypes(), (std::vector<ULONG>{NMT_POST_WORLD_CHANGE}));
  ClientWorldLoaded(MakeWorld({2}));
  Frames(3);
  EXPECT_EQ(ll.Count(LL_ERROR, "Server failed changing to new world.\n"), 1);
  // The client's game ends there: its simulation stops with it.
  EXPECT_TRUE(ll.Has("Stopping simulation.\n"));
  EXPECT_FALSE(wc_pci->IsActive());
}

TEST_F(WorldChange, ANewWorldTheClientDoesNotHaveEndsTheConnection) {
  CLogLines ll;
  ServerChangesTo("Content/Missing.wld", 0);
  Frames(3);
  EXPECT_TRUE(ll.Has("Client disconnected because he doesn't have the world file: Content/Missing.wld\n"));
  EXPECT_FALSE(wc_pci->IsActive());
  EXPECT_FALSE(wc_simClient.sim_pwlLoader->IsRequested());
}

TEST_F(WorldChange, AClientJoiningWhileTheServerChangesLoadsTheWorldThatComes) {
  ServerChangesTo("Content/B.wld", 0);
  wc_simServer.RequestWorld("Content/B.wld", nullptr);
  // The joining client has its copy of the new world at hand.
  wc_swClient2 = MakeWorld({7, 8});
  wc_pci2 = Connect();
  Frames(10);
  ASSERT_EQ(wc_psi->si_ancConnections[1].nc_iState, NCS_CONNECTED);
  EXPECT_STREQ(wc_pci2->ci_strWorld.ConstData(), "Content/B.wld");
  EXPECT_EQ(wc_pci2->ci_rtReplicas.Count(), 0);

  // Once the new world runs both clients follow it.
  wc_simServer.sim_pwlLoader->Reset();
  wc_swServer = MakeWorld({7, 8});
  wc_simServer.ss_strWorld = "Content/B.wld";
  Server();
  netAnnounceWorldChanged();
  ClientWorldLoaded(MakeWorld({7, 8}));
  Frames(5);
  for (size_t i = 0; i < 2; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(wc_pci->ci_rtReplicas.GetLocalEntity(wc_swServer.sw_apen[i]->GetHandle().GetValue()),
              wc_swClient.sw_apen[i]);
    EXPECT_EQ(wc_pci2->ci_rtReplicas.GetLocalEntity(wc_swServer.sw_apen[i]->GetHandle().GetValue()),
              wc_swClient2.sw_apen[i]);
  }
}

TEST_F(WorldChange, AServerWhoseWorldWasClearedSendsNothingUntilItGoesOn) {
  // What lets the server send again.
  const char *astrResumes[] = {"the coming world announced", "the new world announced", "a stop-simulation state"};
  for (INDEX iResume = 0; iResume < 3; iResume++) {
    SCOPED_TRACE(astrResumes[iResume]);
    Frames(2);
    const size_t ctBefore = ServerDatagrams();
    Server();
    netClearCurrentEntities();
    netSetNetworkInterface(nullptr);
    EXPECT_TRUE(wc_psi->si_bReplicationPaused);
    // Not even what was queued before or since goes out.
    wc_psi->Broadcast(CNMReliableKeepAlive());
    Frames(5);
    EXPECT_EQ(ServerDatagrams(), ctBefore);
    if (iResume == 0) {
      ServerChangesTo("Content/B.wld", 0);
    } else {
      Server();
      if (iResume == 1) {
        netAnnounceWorldChanged();
      } else {
        CStopSimState sss;
        sss.Start();
      }
      netSetNetworkInterface(nullptr);
    }
    EXPECT_FALSE(wc_psi->si_bReplicationPaused);
    Frames(2);
    EXPECT_GT(ServerDatagrams(), ctBefore);
    EXPECT_EQ(Connection().nc_iState, NCS_CONNECTED);
  }
}
