// The end of a level in a network game: a server and a client in one process
// over the test socket layer, each with its copy of the world information.
// The server's end sequence reaches the client as one call, which the
// client runs only as that call; a client's call of it is never run.

#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/States/EndSequence.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Network/Calls/CallDispatcher.h"
#include "Network/Messages/RemoteCallMessages.h"
#include "Network/Replication/UpdateWriter.h"
#include "Network/Tests/Interfaces/InProcessGame.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "ScriptLua/GenericArgStack.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace pit;

namespace {

CScriptInterface *EndSequenceScripts(void) { return scrCreateInterface(); }

// Both sides run the world of the test's file.
class CEndSimulation : public CSimulation {
public:
  BOOL IsLoadingWorld(void) override { return FALSE; }
  BOOL IsRunning(void) override { return TRUE; }
  CString GetWorldFileName(void) override { return "Content/EndSequenceCall.wld"; }
};

// One side's world: its world information under the identifier both load.
struct SEndSide {
  Ptr<CWorld> es_pwo;
  CWorldInfoEntity *es_pwie = nullptr;
  CEndSimulation es_sim;
};

class EndSequenceCall : public InstanceFixture {
protected:
  CFileTestRoot esc_ftr;
  std::unique_ptr<CInProcessGame> esc_pipg;
  SEndSide esc_esServer, esc_esClient;
  std::unique_ptr<CServerInterface> esc_psi;
  std::unique_ptr<CInProcessClient> esc_pci;

  void SetUp(void) override {
    InstanceFixture::SetUp();
    sltDeclareScriptLua("Engine");
    scrSetInterfaceFactory(&EndSequenceScripts);
    esc_ftr.Write("Content/EndSequenceCall.wld", "world");
    esc_pipg = std::make_unique<CInProcessGame>(nullptr, FALSE);
    MakeWorld(esc_esServer);
    MakeWorld(esc_esClient);
    esc_psi = std::make_unique<CServerInterface>();
    ASSERT_TRUE(esc_pipg->StartServer(*esc_psi, "Bin/EndSequenceCallTest.module"));
    Server();
    netAnnounceWorldChanged();
    esc_pci = esc_pipg->Connect(*esc_psi);
    Frames(10);
    ASSERT_EQ(esc_pci->ni_iState, NIS_RUNNING);
    // The client's copy stands for the server's.
    ASSERT_EQ(esc_pci->ci_rtReplicas.GetLocalEntity(esc_esServer.es_pwie->GetHandle().GetValue()),
              esc_esClient.es_pwie);
    if_ppi->pi_jsqStates.Clear();
  }
  void TearDown(void) override {
    // Leaving clients are no world's business here.
    wldSetCurrentWorld(nullptr, FALSE);
    CInProcessGame::StopAll({esc_pci.get(), esc_psi.get()});
    esc_pci.reset();
    esc_psi.reset();
    netSetNetworkInterface(nullptr);
    wldSetCurrentWorld(nullptr, FALSE);
    simSetCurrentSimulation(nullptr);
    esc_esServer.es_pwo = nullptr;
    esc_esClient.es_pwo = nullptr;
    esc_pipg.reset();
    scrSetInterfaceFactory(nullptr);
    netGetUpdateWriter().Reset();
    InstanceFixture::TearDown();
  }
  void MakeWorld(SEndSide &es) {
    es.es_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(es.es_pwo.Get(), FALSE);
    es.es_pwie = new (mdTypeOf<CWorldInfoEntity>()) CWorldInfoEntity;
    es.es_pwie->en_ulEntityID = 5;
    wldAddEntity(es.es_pwie);
    es.es_pwo->wo_penWorldInfo = es.es_pwie;
    wldSetCurrentWorld(nullptr, FALSE);
  }
  void MakeSideCurrent(CNetworkInterface *pni, SEndSide &es) {
    simSetCurrentSimulation(&es.es_sim);
    wldSetCurrentWorld(es.es_pwo.Get(), FALSE);
    netSetNetworkInterface(pni);
  }
  void Server(void) { MakeSideCurrent(esc_psi.get(), esc_esServer); }
  void Client(void) { MakeSideCurrent(esc_pci.get(), esc_esClient); }
  void Frames(INDEX ctFrames) {
    for (INDEX i = 0; i < ctFrames; i++) {
      CInProcessGame::Advance();
      Server();
      CInProcessGame::Step();
      Client();
      CInProcessGame::Step();
    }
    netSetNetworkInterface(nullptr);
  }
  // The kinds of the states waiting in the game's queue, which is then
  // emptied.
  std::vector<std::string> TakeStates(void) {
    std::vector<std::string> astr;
    CJorrStateQueue &jsq = if_ppi->pi_jsqStates;
    for (INDEX i = 0; i < jsq.ssq_cssQueue.Count(); i++) {
      const CJorrState *pjs = jsq.ssq_cssQueue[i];
      if (dynamic_cast<const CStopSimState *>(pjs) != nullptr) astr.push_back("stop");
      else if (dynamic_cast<const CShutdownState *>(pjs) != nullptr) astr.push_back("shutdown");
      else astr.push_back("other");
    }
    jsq.Clear();
    return astr;
  }
  // The remote calls waiting to go to the client.
  INDEX QueuedCalls(void) {
    INDEX ct = 0;
    for (CNetworkMessage *pnm : esc_psi->si_ancConnections[0].nc_ssSocket.ss_apnmOutgoing) {
      if (pnm->nm_ulType == NMT_RELIABLE_RPC || pnm->nm_ulType == NMT_UNRELIABLE_RPC) ct++;
    }
    return ct;
  }
};

const std::vector<std::string> _astrEnd = {"stop", "shutdown"};

TEST_F(EndSequenceCall, TheServersEndReachesTheClientAsOneCall) {
  Server();
  prjRunEndSequence("");
  EXPECT_EQ(QueuedCalls(), 1);
  netSetNetworkInterface(nullptr);
  EXPECT_EQ(TakeStates(), _astrEnd);

  // The client, on its own, ends nothing.
  Client();
  prjRunEndSequence("");
  netSetNetworkInterface(nullptr);
  EXPECT_TRUE(TakeStates().empty());

  // The call arrives once and runs the client's end.
  Frames(5);
  EXPECT_EQ(TakeStates(), _astrEnd);
  Frames(5);
  EXPECT_TRUE(TakeStates().empty());
}

TEST_F(EndSequenceCall, AClientsCallOfTheEndIsRefusedByTheServer) {
  // Forged on the client: the server's call to its clients, sent the other
  // way.
  Client();
  CGenericArgStack as;
  as.PushHandle(CMetaHandle(esc_esClient.es_pwie, esc_esClient.es_pwie->mdGetDataType()));
  as.PushString("Outro.ogv");
  CExceptionContext ec;
  const INDEX iFunction = CCallDispatcher::FindFunctionIndex(esc_esClient.es_pwie->mdGetDataType(),
                                                             IDENT("srvTheEndSequence"));
  ASSERT_GE(iFunction, 0);
  netGetCallDispatcher().SendRemoteCall_t(ec, esc_esClient.es_pwie, FALSE, iFunction, as);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  netSetNetworkInterface(nullptr);
  CLogLines ll;
  Frames(5);
  EXPECT_EQ(ll.Count(LL_ERROR, "RPC call attempted on a non-RPC function CWorldInfoEntity::srvTheEndSequence.\n"), 1);
  EXPECT_TRUE(TakeStates().empty());
  EXPECT_EQ(esc_psi->si_ancConnections[0].nc_iState, NCS_CONNECTED);
}

TEST_F(EndSequenceCall, TheServerRunsNoEndThatAClientSent) {
  // Even when a client's call reaches the end sequence itself.
  Server();
  CNetFunctionCaller &nfc = netGetFunctionCaller();
  nfc.nfc_bExecutingReceivedCall = TRUE;
  nfc.nfc_iSenderClient = 0;
  prjRunEndSequence("Outro.ogv");
  nfc.nfc_bExecutingReceivedCall = FALSE;
  nfc.nfc_iSenderClient = -1;
  EXPECT_EQ(QueuedCalls(), 0);
  netSetNetworkInterface(nullptr);
  EXPECT_TRUE(TakeStates().empty());
}

}  // namespace
