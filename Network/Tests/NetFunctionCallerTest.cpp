// Where a reflected call marked for the network runs, by the function's
// flags and the program's role, against a stand-in network interface and
// the single-player game's own.

#include "Network/NetFunctionCaller.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/Interfaces/LocalInterface.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "ScriptLua/GenericArgStack.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// An entity of its own class, so that its calls are its own.
class CNetTestEntity : public CBaseEntity {
public:
  // Gives the entity its own reflected type, the one Call pushes along with the pointer, so that
  // functions are looked up on this class and not on CBaseEntity alone.
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CNetTestEntity>(); }
  // The bodies are empty on purpose: the tests judge a call by the answer of Call_t and by the
  // list of sent names, not by an effect of the function.
  void Local(void) {}
  void ServerOnly(void) {}
  void Broadcast(void) {}
  void ToServer(void) {}
  void ToServerReliably(void) {}
};

// The numbers are those given as first argument to mdFunctionType, not positions in the record
// array. ToServer is number 3 although its type record is the seventh entry, because type records
// and global records alternate.
constexpr SDeclTypeLink _adtlMethods[] = {mdByIndex(0), mdByIndex(1), mdByIndex(2), mdByIndex(3), mdByIndex(4)};
// Each method has a type record, which carries the flags, and a global record under its qualified
// name that shares the same number. The flags make the five cases: none for Local, server side
// alone, remote and server side for a broadcast, remote alone for a call to the server, and remote
// with reliable. A new method needs both records, a new number and a link in _adtlMethods.
constexpr SDeclRecord _adrNetTest[] = {
  mdFunctionType<&CNetTestEntity::Local>(0, "CNetTestEntity", "Local", "void"),
  mdFunctionGlobal<&CNetTestEntity::Local>("CNetTestEntity::Local", 0),
  mdFunctionType<&CNetTestEntity::ServerOnly>(1, "CNetTestEntity", "ServerOnly", "void").Flags(DTF_SERVERSIDE),
  mdFunctionGlobal<&CNetTestEntity::ServerOnly>("CNetTestEntity::ServerOnly", 1),
  mdFunctionType<&CNetTestEntity::Broadcast>(2, "CNetTestEntity", "Broadcast", "void").Flags(DTF_REMOTECALL | DTF_SERVERSIDE),
  mdFunctionGlobal<&CNetTestEntity::Broadcast>("CNetTestEntity::Broadcast", 2),
  mdFunctionType<&CNetTestEntity::ToServer>(3, "CNetTestEntity", "ToServer", "void").Flags(DTF_REMOTECALL),
  mdFunctionGlobal<&CNetTestEntity::ToServer>("CNetTestEntity::ToServer", 3),
  mdFunctionType<&CNetTestEntity::ToServerReliably>(4, "CNetTestEntity", "ToServerReliably", "void")
    .Flags(DTF_REMOTECALL | DTF_RELIABLE),
  mdFunctionGlobal<&CNetTestEntity::ToServerReliably>("CNetTestEntity::ToServerReliably", 4),
  mdStruct<CNetTestEntity>("CNetTestEntity").Base("CBaseEntity").Methods(_adtlMethods),
};
// SetUp declares this block by the module name "NetTest", so the two spellings must agree.
MD_DECLARE_BLOCK("NetTest", "NetFunctionCaller", _adrNetTest);

enum ERole { ROLE_CLIENT, ROLE_SERVER, ROLE_LOCAL };

// Records what it is asked to send; a send can be made to fail.
class CStandInNetwork : public CNetworkInterface {
public:
  ERole sin_eRole = ROLE_LOCAL;
  // When TRUE, a send sets an error and records nothing, so sin_astrSent holds successful sends
  // only.
  BOOL sin_bFailSends = FALSE;
  std::vector<std::string> sin_astrSent;  // function name, "!" when reliable

  BOOL IsClient(void) const override { return sin_eRole == ROLE_CLIENT; }
  BOOL IsServer(void) const override { return sin_eRole == ROLE_SERVER; }
  BOOL IsLocal(void) const override { return sin_eRole == ROLE_LOCAL; }
  // Looks the name up in the reflected class. The exception context is local, so an error text
  // from a failed lookup ends here and the caller has just the returned pointer to judge by.
  CDeclaredGlobal *FindMemberFunction(CDataType *pdtClass, const IDENT &idFunction, ULONG) override {
    CExceptionContext ec;
    return vmLookUpFunction(ec, idFunction.GetName(), pdtClass, FALSE);
  }
  // Failure is reported through ec, since the method returns nothing. Call_t has to look at ec
  // after the send to be able to answer FALSE.
  void SendRemoteCall_t(CExceptionContext &ec, IArgumentStack &, const IDENT &idFunction, ULONG, BOOL bReliable) override {
    if (sin_bFailSends) {
      ec.SetErrorF("Send failed.");
      return;
    }
    // A reliable send of ToServerReliably is stored as "ToServerReliably!", an unreliable one of
    // ToServer as plain "ToServer", so one comparison checks name, order and reliability.
    sin_astrSent.push_back(std::string(idFunction.GetName()) + (bReliable ? "!" : ""));
  }
  void OnEntityCreated(const Handle<CEntity> &) override {}
  void OnEntityDeleted(const Handle<CEntity> &) override {}
  void AddTemplate(CEntity *) override {}
};

class NetFunctionCaller : public ::testing::Test {
protected:
  CNetTestEntity *nfc_pen = nullptr;
  CStandInNetwork nfc_sin;

  void SetUp() override {
    sltDeclareScriptLua("Engine");
    // SetUp runs before each test but a module stays declared for the whole process, hence the
    // check before declaring it.
    if (modFindModule("NetTest") == nullptr) mdDeclareModule("NetTest");
    nfc_pen = new (mdTypeOf<CNetTestEntity>()) CNetTestEntity;
    netSetNetworkInterface(&nfc_sin);
  }
  void TearDown() override {
    // The interface is a member of this fixture and dies with it, so the program-wide pointer is
    // cleared first.
    netSetNetworkInterface(nullptr);
    memUncount(nfc_pen, mdTypeOf<CNetTestEntity>());
    delete nfc_pen;
  }
  // Makes one call by name with the entity's handle as the only thing on the stack, which is how
  // Call_t finds its target. The error context is dropped, so a test sees only whether the call
  // was accepted.
  BOOL Call(const char *strFunction, BOOL bExecutingReceived = FALSE) {
    CGenericArgStack as;
    as.PushHandle(CMetaHandle(nfc_pen, mdTypeOf<CNetTestEntity>()));
    CExceptionContext ec;
    CNetFunctionCaller &nfc = netGetFunctionCaller();
    // Marks the call as one that came in over the network. Call_t clears the mark whether it
    // accepts or refuses, so it has to be set anew before each call.
    nfc.nfc_bExecutingReceivedCall = bExecutingReceived;
    const BOOL bResult = nfc.Call_t(ec, as, IDENT(strFunction), 0);
    EXPECT_FALSE(nfc.nfc_bExecutingReceivedCall);  // cleared with every answer
    return bResult;
  }
};

TEST_F(NetFunctionCaller, OnAClientFlagsDecideAndRemoteCallsGoToTheServer) {
  nfc_sin.sin_eRole = ROLE_CLIENT;
  EXPECT_TRUE(Call("Local"));
  EXPECT_FALSE(Call("ServerOnly"));
  EXPECT_FALSE(Call("Broadcast"));
  // The same broadcast was refused one line earlier when the client started it itself; only the
  // mark for a received call makes the difference.
  EXPECT_TRUE(Call("Broadcast", TRUE));  // arrived from the server
  EXPECT_TRUE(Call("ToServer"));
  EXPECT_TRUE(Call("ToServerReliably"));
  // Two names for six calls: Local and the received Broadcast ran here without a send, and the two
  // refused calls left nothing behind.
  EXPECT_EQ(nfc_sin.sin_astrSent, (std::vector<std::string>{"ToServer", "ToServerReliably!"}));

  nfc_sin.sin_bFailSends = TRUE;
  EXPECT_FALSE(Call("ToServer"));
}

TEST_F(NetFunctionCaller, AServerOrLocalGameRunsEverythingAndSendsBroadcasts) {
  for (ERole eRole : {ROLE_SERVER, ROLE_LOCAL}) {
    nfc_sin.sin_eRole = eRole;
    // Without this the second role would find the first role's "Broadcast" still in the list and
    // the comparison below would see two.
    nfc_sin.sin_astrSent.clear();
    EXPECT_TRUE(Call("Local"));
    EXPECT_TRUE(Call("ServerOnly"));
    // Accepted but absent from the list below: a call meant for the server is already where it
    // should run.
    EXPECT_TRUE(Call("ToServer"));
    EXPECT_TRUE(Call("Broadcast"));
    EXPECT_EQ(nfc_sin.sin_astrSent, (std::vector<std::string>{"Broadcast"}));
    nfc_sin.sin_bFailSends = TRUE;
    // A broadcast counts as done only if its send succeeds, even where the program may run the
    // function itself.
    EXPECT_FALSE(Call("Broadcast"));
    nfc_sin.sin_bFailSends = FALSE;
  }
  // With no network the game is local and nothing is sent.
  netSetNetworkInterface(nullptr);
  EXPECT_TRUE(Call("Broadcast"));
  EXPECT_TRUE(Call("ServerOnly"));
}

TEST_F(NetFunctionCaller, ASinglePlayerGamesOwnInterfaceRunsEveryCallHere) {
  CLocalInterface li;
  netSetNetworkInterface(&li);
  // The count is program-wide and may already be above zero, so the test compares it with its
  // value at the start.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  for (const char *strFunction : {"Local", "ServerOnly", "Broadcast", "ToServer", "ToServerReliably"}) {
    EXPECT_TRUE(Call(strFunction)) << strFunction;
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
  // li is destroyed at the end of this test, so the program-wide pointer must leave it before
  // then.
  netSetNetworkInterface(&nfc_sin);
}

TEST_F(NetFunctionCaller, AMissingTargetOrFunctionIsRefused) {
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  CGenericArgStack as;
  CExceptionContext ec;
  // The stack is empty, so there is no target although the function name is a good one. The next
  // call has a target but an unknown name.
  EXPECT_FALSE(netGetFunctionCaller().Call_t(ec, as, IDENT("Local"), 0));
  EXPECT_FALSE(Call("NoSuchFunction"));
  // One report for each of the two refusals.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 2);
}

}  // namespace
