// A server and a client in one process over the test socket layer, one
// world between them: what the server creates appears on the client,
// follows the server's changes and goes away when the server deletes it.

#include "Network/Interfaces/ServerInterface.h"
#include "Network/Interfaces/ClientInterface.h"
#include "Network/Interfaces/ConnectionSettings.h"
#include "Network/Messages/ConnectionMessages.h"
#include "Network/Messages/EntityMessages.h"
#include "Network/Replication/NetUpdateMembers.h"
#include "Network/Replication/UpdateWriter.h"
#include "Network/NetworkState.h"
#include "Network/NetworkConstants.h"
#include "Network/Tests/Demos/DemoTestSupport.h"
#include "Network/Tests/Interfaces/InProcessGame.h"
#include "Game/Admin/ServerAdmin.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

class CGameTestEntity : public CBaseEntity {
public:
  Vector3f gte_vPosition = Vector3f(0.0f, 0.0f, 0.0f);
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CGameTestEntity>(); }
  ENetBehavior GetNetBehavior(void) const override { return NEB_DYNAMIC; }
  FLOAT GetRelevantDistance(void) const override { return 1000.0f; }
  void SetPlacement(const QuatVect &qv) override { gte_vPosition = qv.v; }
  void GetPlacement(QuatVect &qv) const override { qv.v = gte_vPosition; }
};

class CGameTestProperties : public CBaseProperties {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CGameTestProperties>(); }
};

constexpr SDeclHint _adhGameTestSync[] = {{NET_UPDATE_HINT, ""}};
constexpr SDeclMember _admGameTestEntity[] = {
  MD_MEMBER(CGameTestEntity, gte_vPosition, "Vector3f").Hints(_adhGameTestSync),
};
constexpr SDeclRecord _adrReplicatedGameTest[] = {
  mdStruct<CGameTestEntity>("CGameTestEntity").Base("CBaseEntity").Members(_admGameTestEntity),
  mdStruct<CGameTestProperties>("CGameTestProperties").Base("CBaseProperties"),
};

}  // namespace

MD_DECLARE_BLOCK("ReplicatedGameTest", "ReplicatedGameTest", _adrReplicatedGameTest);

namespace {

constexpr const char *GAME_MODULE_NAME = "Bin/ReplicatedGameTest.module";
constexpr INDEX GAME_CLASS_ID = 2;

CScriptInterface *GameCreateInterface(void) { return scrCreateInterface(); }

class CJoinedGameSimulation : public CSimulation {
public:
  // A running world (its load finished, so the simulation is unnamed).
  BOOL IsLoadingWorld(void) override { return FALSE; }
  BOOL IsRunning(void) override { return TRUE; }
  CString GetWorldFileName(void) override { return "Content/Joined.wld"; }
};

class ReplicatedGame : public ::testing::Test {
protected:
  CFileTestRoot rg_ftr;
  CJoinedGameSimulation rg_sim;
  CInProcessGame rg_ipg{&rg_sim};
  CResourceFile *rg_prfModule = nullptr;
  CEntityClass *rg_pec = nullptr;
  CWorld *rg_pwo = nullptr;
  std::unique_ptr<CServerInterface> rg_psi;
  // The client loads no file: the server's world is the one both share.
  std::unique_ptr<CInProcessClient> rg_pci;

  void SetUp() override {
    sltDeclareScriptLua("Engine");
    if (modFindModule("ReplicatedGameTest") == nullptr) mdDeclareModule("ReplicatedGameTest");
    scrSetInterfaceFactory(&GameCreateInterface);
    rg_prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
    rg_prfModule->SetName(GAME_MODULE_NAME);
    rg_prfModule->rf_iCredentials = 3;
    rg_pec = new (mdTypeOf<CEntityClass>()) CEntityClass("CGameTestEntity", "CGameTestProperties");
    CEntityClass::RegisterInModule(rg_pec, rg_prfModule, GAME_CLASS_ID);
    rg_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(rg_pwo, FALSE);

    rg_ftr.Write("Content/Joined.wld", "world");

    rg_psi = std::make_unique<CServerInterface>();
    ASSERT_TRUE(rg_ipg.StartServer(*rg_psi, GAME_MODULE_NAME));
    rg_psi->OnWorldChanged(1);
    rg_pci = rg_ipg.Connect(*rg_psi);
  }
  void TearDown() override {
    CInProcessGame::StopAll({rg_pci.get(), rg_psi.get()});
    rg_pci.reset();
    rg_psi.reset();
    wldSetCurrentWorld(nullptr, FALSE);
    obDeleteObject(rg_prfModule);
    scrSetInterfaceFactory(nullptr);
    netGetUpdateWriter().Reset();
  }
  void Frames(INDEX ctFrames) { CInProcessGame::Frames({rg_psi.get(), rg_pci.get()}, ctFrames); }
  // A server entity of the test class at the position, announced.
  CGameTestEntity *NewServerEntity(const Vector3f &v) {
    CMetaPointer mp;
    mdCreateObjectOfType(mp, mdTypeOf<CGameTestEntity>());
    CGameTestEntity *pen = static_cast<CGameTestEntity *>(mp.mp_pvObject);
    pen->SetClass(rg_pec);
    pen->gte_vPosition = v;
    wldAddEntity(pen);
    rg_psi->OnEntityCreated(pen->GetHandle());
    return pen;
  }
  CGameTestEntity *Replica(CGameTestEntity *penServer) {
    return static_cast<CGameTestEntity *>(rg_pci->ci_rtReplicas.GetLocalEntity(penServer->GetHandle().GetValue()));
  }
};

}  // namespace

TEST_F(ReplicatedGame, AServerEntityAppearsOnTheClientFollowsItAndGoesAway) {
  Frames(10);
  ASSERT_EQ(rg_psi->si_ancConnections[0].nc_iState, NCS_CONNECTED);
  CGameTestEntity *pen = NewServerEntity(Vector3f(1.0f, 2.0f, 3.0f));
  Frames(5);
  CGameTestEntity *penReplica = Replica(pen);
  ASSERT_NE(penReplica, nullptr);
  EXPECT_NE(penReplica, pen);
  EXPECT_EQ(penReplica->gte_vPosition, Vector3f(1.0f, 2.0f, 3.0f));

  // The replica follows the server's moves, whatever the client saw last.
  for (const Vector3f &v : {Vector3f(4.0f, 2.0f, 3.0f), Vector3f(4.0f, 5.0f, -6.0f)}) {
    pen->gte_vPosition = v;
    Frames(5);
    ASSERT_EQ(Replica(pen), penReplica);
    EXPECT_EQ(penReplica->gte_vPosition, v);
  }

  const Handle<CEntity> henReplica = penReplica->GetHandle();
  rg_psi->OnEntityDeleted(pen->GetHandle());
  Frames(5);
  EXPECT_EQ(Replica(pen), nullptr);
  EXPECT_EQ(henReplica.Get(), nullptr);
}

// A demo recorded on the server while the client plays: connection 17
// gives the demo what a newly accepted viewer receives, beginning with an
// accepted connect response of nobody's client, and then the creation and
// the moves of an entity the server makes; the client's own connection
// goes on.
TEST_F(ReplicatedGame, ADemoRecordedOnTheServerBeginsWithTheRecordingsConnectResponse) {
  Frames(10);
  ASSERT_EQ(rg_psi->si_ancConnections[0].nc_iState, NCS_CONNECTED);
  netSetNetworkInterface(rg_psi.get());
  demStartRecording("Content/Recorded.dem");
  EXPECT_TRUE(netIsRecordingDemo());
  EXPECT_EQ(netGetDemoMode(), NDM_SERVER);
  CGameTestEntity *pen = NewServerEntity(Vector3f(1.0f, 2.0f, 3.0f));
  Frames(2);
  pen->gte_vPosition = Vector3f(4.0f, 5.0f, 6.0f);
  Frames(5);
  netSetNetworkInterface(rg_psi.get());
  demStopRecording();
  netSetNetworkInterface(nullptr);
  EXPECT_FALSE(netIsRecordingDemo());
  EXPECT_TRUE(rg_psi->si_ancConnections[NET_RECORDING_CONNECTION].IsFree());
  EXPECT_EQ(rg_psi->si_ancConnections[0].nc_iState, NCS_CONNECTED);

  const SDemoFile df = dtsReadDemo(rg_ftr.Read("Content/Recorded.dem"));
  EXPECT_EQ(df.df_strError, "");
  EXPECT_EQ(df.df_iClient, 16);
  EXPECT_TRUE(df.df_bEnded);
  ASSERT_FALSE(df.df_adr.empty());
  ASSERT_FALSE(df.df_adr[0].dr_apnm.empty());
  const CNMConnectResponse *pnmcr = dynamic_cast<const CNMConnectResponse *>(df.df_adr[0].dr_apnm[0].get());
  ASSERT_NE(pnmcr, nullptr);
  EXPECT_TRUE(pnmcr->nmcr_bAccepted);
  EXPECT_EQ(pnmcr->nmcr_iClient, 16);
  EXPECT_EQ(pnmcr->nmcr_strDescription, "DemoRec");
  BOOL bCreated = FALSE;
  BOOL bMoved = FALSE;
  for (const SDemoRun &dr : df.df_adr) {
    for (const auto &pnm : dr.dr_apnm) {
      if (pnm->nm_ulType == NMT_CREATE_ENTITY && pnm->GetEntity().Get() == pen) bCreated = TRUE;
      if (pnm->nm_ulType == NMT_UPDATE && pnm->GetEntity().Get() == pen) bMoved = TRUE;
    }
  }
  EXPECT_TRUE(bCreated);
  EXPECT_TRUE(bMoved);
}

// A demo recorded on the client: it begins with what a viewer joining now
// would need, by the server's handles (the connect response of this
// client's index and the creation of each replica with its whole state),
// and goes on with every message the client's socket delivers.
TEST_F(ReplicatedGame, ADemoRecordedOnTheClientHasItsReplicasByTheServersHandles) {
  Frames(10);
  CGameTestEntity *pen = NewServerEntity(Vector3f(1.0f, 2.0f, 3.0f));
  Frames(5);
  ASSERT_NE(Replica(pen), nullptr);
  netSetNetworkInterface(rg_pci.get());
  demStartRecording("Content/ClientRecorded.dem");
  EXPECT_EQ(netGetDemoMode(), NDM_CLIENT);
  // The recording connection gave its messages at once and is gone.
  EXPECT_TRUE(rg_pci->ci_ncConnection.IsFree());
  pen->gte_vPosition = Vector3f(4.0f, 5.0f, 6.0f);
  Frames(5);
  netSetNetworkInterface(rg_pci.get());
  demStopRecording();
  netSetNetworkInterface(nullptr);
  EXPECT_EQ(netGetDemoMode(), NDM_NONE);

  const SDemoFile df = dtsReadDemo(rg_ftr.Read("Content/ClientRecorded.dem"));
  EXPECT_EQ(df.df_strError, "");
  EXPECT_EQ(df.df_iClient, rg_pci->GetClientIndex());
  ASSERT_FALSE(df.df_adr.empty());
  ASSERT_FALSE(df.df_adr[0].dr_apnm.empty());
  const CNMConnectResponse *pnmcr = dynamic_cast<const CNMConnectResponse *>(df.df_adr[0].dr_apnm[0].get());
  ASSERT_NE(pnmcr, nullptr);
  EXPECT_EQ(pnmcr->nmcr_iClient, rg_pci->GetClientIndex());
  EXPECT_EQ(pnmcr->nmcr_strDescription, "DemoRec");
  const ULONG ulServer = pen->GetHandle().GetValue();
  const CNMCreateEntity *pnmce = nullptr;
  BOOL bMoved = FALSE;
  for (const SDemoRun &dr : df.df_adr) {
    for (const auto &pnm : dr.dr_apnm) {
      const CNMCreateEntity *pnmceHere = dynamic_cast<const CNMCreateEntity *>(pnm.get());
      if (pnmceHere != nullptr && pnmceHere->nmce_ulEntity == ulServer) pnmce = pnmceHere;
      const CNMUpdateEntity *pnmue = dynamic_cast<const CNMUpdateEntity *>(pnm.get());
      if (pnmue != nullptr && pnmue->nmue_ulEntity == ulServer) bMoved = TRUE;
    }
  }
  ASSERT_NE(pnmce, nullptr);
  EXPECT_EQ(pnmce->nmce_iModule, 0);
  EXPECT_EQ(pnmce->nmce_iClass, GAME_CLASS_ID);
  // Its state against a fresh object: the position travels.
  EXPECT_FALSE(pnmce->nmce_aubUpdate.empty());
  EXPECT_TRUE(bMoved);
}
