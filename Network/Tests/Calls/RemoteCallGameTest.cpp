// Remote calls between a server and a client in one process over the test
// socket layer: a client's request runs on the server with its sender
// known, the server's broadcast runs on the client's replica, and a forged
// call of a server's function is refused.

#include "Network/Tests/Calls/CallTestEntity.h"
#include "Network/Interfaces/ServerInterface.h"
#include "Network/Interfaces/ClientInterface.h"
#include "Network/Replication/UpdateWriter.h"
#include "Network/NetworkState.h"
#include "Network/NetworkConstants.h"
#include "Network/Tests/Interfaces/InProcessGame.h"
#include "Engine/World/Properties/EntityClass.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Tests/LogLines.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Names the module file in SetUp and is also what the server is started with, so both must use
// this constant.
constexpr const char *CALL_MODULE_NAME = "Bin/CallGameTest.module";
constexpr INDEX CALL_CLASS_ID = 3;

CScriptInterface *CallCreateInterface(void) { return scrCreateInterface(); }

// Reports a world that is loaded and running from the start, so no test has to wait for loading.
// The file name is the one SetUp writes.
class CCallGameSimulation : public CSimulation {
public:
  BOOL IsLoadingWorld(void) override { return FALSE; }
  BOOL IsRunning(void) override { return TRUE; }
  CString GetWorldFileName(void) override { return "Content/CallGame.wld"; }
};

class RemoteCallGame : public ::testing::Test {
protected:
  CFileTestRoot cg_ftr;
  CCallGameSimulation cg_sim;
  // Takes the address of cg_sim, so it has to stay declared after it.
  CInProcessGame cg_ipg{&cg_sim};
  CResourceFile *cg_prfModule = nullptr;
  CEntityClass *cg_pec = nullptr;
  CWorld *cg_pwo = nullptr;
  std::unique_ptr<CServerInterface> cg_psi;
  std::unique_ptr<CInProcessClient> cg_pci;

  // The order matters: types are declared before objects are made from them, the class is in its
  // module and the world is current before the server starts, and the client connects last.
  void SetUp() override {
    sltDeclareScriptLua("Engine");
    cteDeclare();
    scrSetInterfaceFactory(&CallCreateInterface);
    // Built in place in memory from memAllocate; TearDown releases it with obDeleteObject.
    cg_prfModule = ::new (memAllocate(sizeof(CResourceFile), mdTypeOf<CResourceFile>())) CResourceFile;
    cg_prfModule->SetName(CALL_MODULE_NAME);
    cg_prfModule->rf_iCredentials = 3;
    // Ties the entity type to its properties type by their declared names, so these strings must
    // match the records in the block.
    cg_pec = new (mdTypeOf<CEntityClass>()) CEntityClass("CCallTestEntity", "CCallTestProperties");
    CEntityClass::RegisterInModule(cg_pec, cg_prfModule, CALL_CLASS_ID);

    cg_ftr.Write("Content/CallGame.wld", "world");
    // The server's entities are those of the current world.
    cg_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(cg_pwo, FALSE);

    cg_psi = std::make_unique<CServerInterface>();
    ASSERT_TRUE(cg_ipg.StartServer(*cg_psi, CALL_MODULE_NAME));
    cg_psi->OnWorldChanged(1);
    cg_pci = cg_ipg.Connect(*cg_psi);
  }
  void TearDown() override {
    // Both sides are stopped while both still exist; only then are they destroyed, the client
    // before the server.
    CInProcessGame::StopAll({cg_pci.get(), cg_psi.get()});
    cg_pci.reset();
    cg_psi.reset();
    wldSetCurrentWorld(nullptr, FALSE);
    obDeleteObject(cg_prfModule);
    scrSetInterfaceFactory(nullptr);
    // The update writer and the function caller outlive the fixture, so they are put back to idle
    // here and a test that failed halfway does not affect the next one.
    netGetUpdateWriter().Reset();
    CNetFunctionCaller &nfc = netGetFunctionCaller();
    nfc.nfc_bExecutingReceivedCall = FALSE;
    nfc.nfc_iSenderClient = -1;
  }
  void Frames(INDEX ctFrames) { CInProcessGame::Frames({cg_psi.get(), cg_pci.get()}, ctFrames); }
  CCallTestEntity *NewServerEntity(void) {
    CMetaPointer mp;
    mdCreateObjectOfType(mp, mdTypeOf<CCallTestEntity>());
    CCallTestEntity *pen = static_cast<CCallTestEntity *>(mp.mp_pvObject);
    // The class is set before the entity joins the world and before the server hears of it.
    pen->SetClass(cg_pec);
    wldAddEntity(pen);
    cg_psi->OnEntityCreated(pen->GetHandle());
    return pen;
  }
  CCallTestEntity *Replica(CCallTestEntity *penServer) {
    // Looks up the client's own entity by the server's handle value; null as long as no replica
    // has arrived.
    return static_cast<CCallTestEntity *>(cg_pci->ci_rtReplicas.GetLocalEntity(penServer->GetHandle().GetValue()));
  }
  // The call of the entity's function through the network function caller
  // on the side of the interface; whether it runs there.
  BOOL Call(CNetworkInterface *pni, CCallTestEntity *pen, const char *strFunction, std::string *pstrError = nullptr) {
    // Both sides share one process and one current interface, so the side that makes the call is
    // set just for its duration.
    netSetNetworkInterface(pni);
    CGenericArgStack as;
    // The target is the only thing pushed, so this helper suits functions without arguments.
    as.PushHandle(CMetaHandle(pen, mdTypeOf<CCallTestEntity>()));
    CExceptionContext ec;
    // TRUE also comes back when the call goes to the other side: a client's Ping gives TRUE while
    // the replica's own count stays 0.
    const BOOL bHere = netGetFunctionCaller().Call_t(ec, as, IDENT(strFunction), 0);
    if (pstrError != nullptr) *pstrError = ec.GetText();
    netSetNetworkInterface(nullptr);
    return bHere;
  }
  // A joined client with one replicated entity.
  CCallTestEntity *Join(void) {
    Frames(10);
    // Slot 0 is the first client's connection, which is why Ping later reports sender 0. EXPECT is
    // used because gtest's ASSERT macros cannot stand in a function that returns a value.
    EXPECT_EQ(cg_psi->si_ancConnections[0].nc_iState, NCS_CONNECTED);
    CCallTestEntity *pen = NewServerEntity();
    Frames(5);
    EXPECT_NE(Replica(pen), nullptr);
    return pen;
  }
};

}  // namespace

TEST_F(RemoteCallGame, AClientsRequestRunsOnTheServerWithItsSender) {
  CCallTestEntity *pen = Join();
  CCallTestEntity *penReplica = Replica(pen);
  ASSERT_NE(penReplica, nullptr);
  EXPECT_TRUE(Call(cg_pci.get(), penReplica, "Ping"));
  Frames(3);
  EXPECT_EQ(pen->cte_ctPings, 1);
  EXPECT_EQ(pen->cte_iPingSender, 0);
  // Outside the call the sender is nobody's.
  EXPECT_EQ(netGetFunctionCaller().nfc_iSenderClient, -1);
  EXPECT_FALSE(netGetFunctionCaller().nfc_bExecutingReceivedCall);
  // The request ran on the server's entity only, not on the replica that asked.
  EXPECT_EQ(penReplica->cte_ctPings, 0);
}

TEST_F(RemoteCallGame, TheServersBroadcastRunsOnTheReplica) {
  CCallTestEntity *pen = Join();
  EXPECT_TRUE(Call(cg_psi.get(), pen, "Broadcast"));
  Frames(3);
  CCallTestEntity *penReplica = Replica(pen);
  ASSERT_NE(penReplica, nullptr);
  EXPECT_EQ(penReplica->cte_ctBroadcasts, 1);
  EXPECT_FALSE(netGetFunctionCaller().nfc_bExecutingReceivedCall);
  // The client itself never sends it.
  EXPECT_FALSE(Call(cg_pci.get(), penReplica, "Broadcast"));
  // Gives a wrongly sent call time to arrive, so the zero below means something.
  Frames(3);
  EXPECT_EQ(pen->cte_ctBroadcasts, 0);
}

TEST_F(RemoteCallGame, AForgedCallOfTheServersFunctionIsRefused) {
  CCallTestEntity *pen = Join();
  // Filled in by hand and queued directly, because the function caller would not send Broadcast
  // from a client. The target is the server's own handle, since the server is what reads it.
  CNMReliableRPC nm;
  nm.nmrc_bScriptCall = FALSE;
  nm.nmrc_ulTarget = pen->GetHandle().GetValue();
  nm.nmrc_iFunction = CCallDispatcher::FindFunctionIndex(mdTypeOf<CCallTestEntity>(), IDENT("Broadcast"));
  netSetNetworkInterface(cg_pci.get());
  netQueueMessage(nm);
  netSetNetworkInterface(nullptr);
  // Starts before the frames that deliver the message, so the server's refusal is caught.
  CLogLines ll(LL_ERROR);
  Frames(3);
  EXPECT_TRUE(ll.Has("RPC call attempted on a non-RPC function CCallTestEntity::Broadcast.\n"));
  EXPECT_EQ(pen->cte_ctBroadcasts, 0);
}

TEST_F(RemoteCallGame, AnEntityOnlyTheClientHasIsNotSent) {
  // Joined first, so that the refusal comes from the entity and not from a missing connection.
  Join();
  CCallTestEntity *penOwn = cteNewEntity();
  std::string strError;
  EXPECT_FALSE(Call(cg_pci.get(), penOwn, "Ping", &strError));
  EXPECT_EQ(strError, "RPC call on client only entity.");
  cteDeleteEntity(penOwn);
}
