// The registry of client protocol names, the connect string and the
// in-process client with and without the in-process server protocol.

#include "Console/Clients/LocalRConClientProtocol.h"
#include "Console/Clients/TelnetRConClientProtocol.h"
#include "Console/SharedFolder/FileRConClientProtocol.h"
#include "Console/Tests/Clients/ClientTestSupport.h"
#include "Console/Tests/RCon/RConServerFixture.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Reflection/Types/DataType.h"

namespace {

TEST(RConClientProtocols, TheRegistryFindsTheFirstPairAndRemovesOnlyAnEqualOne) {
  const INDEX ctBefore = rconGetClientProtocolCount();
  rconRegisterClientProtocol("cptest", "CFirstClass");
  rconRegisterClientProtocol("CPTEST", "CSecondClass");
  const INDEX iFirst = rconFindClientProtocol("cptest");
  ASSERT_GE(iFirst, 0);
  EXPECT_EQ(std::string(rconGetClientProtocol(iFirst).rcpe_strClass), "CFirstClass");
  // Names compare without case; a class given narrows the search.
  EXPECT_EQ(rconFindClientProtocol("CpTest"), iFirst);
  EXPECT_EQ(rconFindClientProtocol("cptest", "csecondclass"), iFirst + 1);
  EXPECT_EQ(rconFindClientProtocol("cptest", "CThirdClass"), -1);
  EXPECT_EQ(rconFindClientProtocol("cptes"), -1);

  // Both names must match; the later pair then comes first.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  rconUnregisterClientProtocol("cptest", "CSecondClas");
  EXPECT_GT(dbgGetCodeGuardReportCount(), ctReports);
  EXPECT_EQ(rconGetClientProtocolCount(), ctBefore + 2);
  rconUnregisterClientProtocol("CPTEST", "cfirstclass");
  EXPECT_EQ(std::string(rconGetClientProtocol(rconFindClientProtocol("cptest")).rcpe_strClass), "CSecondClass");
  rconUnregisterClientProtocol("cptest", "CSecondClass");
  EXPECT_EQ(rconFindClientProtocol("cptest"), -1);
  EXPECT_EQ(rconGetClientProtocolCount(), ctBefore);
}

TEST(RConClientProtocols, EachClientServiceRegistersItsNameWithItsClass) {
  rttDeclareCore();
  svcDeclareModuleServices(IDENT("Engine"));
  struct SCase {
    const char *c_strService;
    const char *c_strProtocol;
    const char *c_strClass;
    void (*c_pfStart)(void);
    void (*c_pfStop)(void);
  };
  const SCase acCases[] = {
    {"Service.RConClient_Telnet", "telnet", "CTelnetRConClientProtocol", rconStartTelnetClientProtocol,
     rconStopTelnetClientProtocol},
    {"Service.RConClient_File", "file", "CFileRConClientProtocol", rconStartFileClientProtocol,
     rconStopFileClientProtocol},
    {"Service.RConClient_Local", "local", "CLocalRConClientProtocol", rconStartLocalClientProtocol,
     rconStopLocalClientProtocol},
  };
  for (const SCase &c : acCases) {
    CService *psvc = svcFindService(IDENT(c.c_strService));
    ASSERT_NE(psvc, nullptr) << c.c_strService;
    EXPECT_EQ(psvc->svc_pfStart, c.c_pfStart) << c.c_strService;
    EXPECT_EQ(psvc->svc_pfStop, c.c_pfStop) << c.c_strService;
    if (psvc->IsRunning()) continue;
    svcStartService(psvc);
    EXPECT_GE(rconFindClientProtocol(c.c_strProtocol, c.c_strClass), 0) << c.c_strService;
    // The class named is one the reflection makes as a client protocol.
    CBaseRConClientProtocol *prcp = nullptr;
    if (strcmp(c.c_strProtocol, "telnet") == 0) prcp = rconConnectClient("telnet:", IDENT("Me"));
    if (strcmp(c.c_strProtocol, "file") == 0) prcp = rconConnectClient("file:", IDENT("Me"));
    if (strcmp(c.c_strProtocol, "local") != 0) {
      ASSERT_NE(prcp, nullptr) << c.c_strService;
      EXPECT_STREQ(prcp->mdGetDataType()->dt_idName.GetName(), c.c_strClass);
      EXPECT_FALSE(prcp->IsConnected());
      EXPECT_FALSE(prcp->IsLocal());
    }
    rconDeleteClientProtocol(prcp);
    svcStopService(psvc);
    EXPECT_LT(rconFindClientProtocol(c.c_strProtocol, c.c_strClass), 0) << c.c_strService;
  }
}

TEST(RConClientProtocols, AnUnregisteredNameOrAClassThatIsNoClientGivesNull) {
  clt::CProtocolNames pn;
  EXPECT_EQ(rconConnectClient("nosuch:127.0.0.1:1", IDENT("Me")), nullptr);
  EXPECT_EQ(rconConnectClient("", IDENT("Me")), nullptr);
  EXPECT_EQ(rconConnectClient(nullptr, IDENT("Me")), nullptr);
  // Registered, but the class is no client protocol or none at all.
  for (const char *strClass : {"CRConSession", "CNoSuchClassAnywhere"}) {
    rconRegisterClientProtocol("cpwrong", strClass);
    EXPECT_EQ(rconConnectClient("cpwrong:x", IDENT("Me")), nullptr) << strClass;
    rconUnregisterClientProtocol("cpwrong", strClass);
  }
}

// The in-process client against the running server.
class LocalClientTest : public CRConServerFixture {
protected:
  clt::CProtocolNames lct_pn;
};

TEST_F(LocalClientTest, ItsSessionLivesOnTheServerUntilTheClientGoes) {
  rconStartLocalServerProtocol();
  CLocalRConServerProtocol *plprot = rconGetLocalServerProtocol();
  ASSERT_NE(plprot, nullptr);
  // "local" takes no address; one given is ignored.
  for (const char *strConnect : {"local", "LOCAL:anything"}) {
    CBaseRConClientProtocol *prcp = rconConnectClient(strConnect, IDENT("GameConsole"));
    ASSERT_NE(prcp, nullptr) << strConnect;
    CLocalRConClientProtocol *plcp = dynamic_cast<CLocalRConClientProtocol *>(prcp);
    ASSERT_NE(plcp, nullptr);
    EXPECT_TRUE(plcp->IsLocal());
    EXPECT_TRUE(plcp->IsConnected());
    EXPECT_STREQ(plcp->GetError().ConstData(), "Unknown");
    ASSERT_EQ(plprot->GetSessionCount(), 1);
    EXPECT_EQ(plprot->GetSession(0), plcp->rcls_prclsSession);

    // A message each way through the session's queues.
    CRConMessage rcm;
    rcm.WriteIndex(RMT_LOOPBACK);
    rcm.WriteString("echo");
    plcp->Send(rcm);
    CRConMessage rcmIn;
    EXPECT_FALSE(plcp->Receive(rcmIn));
    rconStepServer();
    ASSERT_TRUE(plcp->Receive(rcmIn));
    EXPECT_EQ(rcmIn.ReadIndex(), (INDEX)RMT_LOOPBACK);
    EXPECT_EQ(std::string(rcmIn.ReadString()), "echo");
    EXPECT_FALSE(plcp->Receive(rcmIn));

    rconDeleteClientProtocol(prcp);
    EXPECT_EQ(plprot->GetSessionCount(), 0);
  }
}

TEST_F(LocalClientTest, WithoutTheInProcessServerEveryUseTripsTheCodeGuard) {
  ASSERT_EQ(rconGetLocalServerProtocol(), nullptr);
  dbgRearmCodeGuardSites();
  INDEX ctReports = dbgGetCodeGuardReportCount();
  CBaseRConClientProtocol *prcp = rconConnectClient("local", IDENT("GameConsole"));
  ASSERT_NE(prcp, nullptr);
  EXPECT_GT(dbgGetCodeGuardReportCount(), ctReports);
  CLocalRConClientProtocol *plcp = dynamic_cast<CLocalRConClientProtocol *>(prcp);
  ASSERT_NE(plcp, nullptr);
  EXPECT_EQ(plcp->rcls_prclsSession, nullptr);
  // It answers as connected all the same.
  EXPECT_TRUE(plcp->IsConnected());

  ctReports = dbgGetCodeGuardReportCount();
  CRConMessage rcm;
  rcm.WriteIndex(RMT_LOOPBACK);
  plcp->Send(rcm);
  EXPECT_GT(dbgGetCodeGuardReportCount(), ctReports);
  ctReports = dbgGetCodeGuardReportCount();
  CRConMessage rcmIn;
  EXPECT_FALSE(plcp->Receive(rcmIn));
  EXPECT_GT(dbgGetCodeGuardReportCount(), ctReports);
  rconDeleteClientProtocol(prcp);
}

TEST_F(LocalClientTest, AServerProtocolThatStoppedTakesTheSessionWithIt) {
  rconStartLocalServerProtocol();
  CBaseRConClientProtocol *prcp = rconConnectClient("local", IDENT("GameConsole"));
  ASSERT_NE(prcp, nullptr);
  rconStopLocalServerProtocol();
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // The session went with its protocol: nothing is queued on what is gone.
  CRConMessage rcm;
  rcm.WriteIndex(RMT_LOOPBACK);
  prcp->Send(rcm);
  EXPECT_FALSE(prcp->Receive(rcm));
  EXPECT_EQ(static_cast<CLocalRConClientProtocol *>(prcp)->rcls_prclsSession, nullptr);
  EXPECT_GT(dbgGetCodeGuardReportCount(), ctReports);
  rconDeleteClientProtocol(prcp);
}

}  // namespace
