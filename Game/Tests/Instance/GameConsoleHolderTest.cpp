// The running game's console: the instance makes it as the in-process
// client "GameConsole" of the connect string "local"; with the remote-console
// server running, the holder starts the in-process protocols it needs, and
// the console's session lives on the server while the console does.
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Instance/GameConsoleHolder.h"
#include "Console/GameConsole.h"
#include "Console/Clients/RConClientProtocol.h"
#include "Console/RCon/RConLocalProtocol.h"
#include "Console/RCon/RConServer.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include <gtest/gtest.h>

namespace {

using GameConsoleOfTheInstance = pit::InstanceFixture;

TEST_F(GameConsoleOfTheInstance, TheInstanceMakesItsConsoleAsTheLocalGameConsoleClient) {
  const CGameConsole *pgc = if_ppi->pi_gchConsole.gch_pgcConsole;
  ASSERT_NE(pgc, nullptr);
  EXPECT_STREQ(pgc->gc_strConnect, "local");
  EXPECT_EQ(pgc->gc_idClient, IDENT("GameConsole"));
  // The owner is kept as an untyped pointer, so the comparison has to convert to IProjectInstance
  // before void: a base part may lie at another address than the whole object.
  EXPECT_EQ(pgc->gc_pvOwner, (const void *)static_cast<const IProjectInstance *>(if_ppi));
  EXPECT_FALSE(if_ppi->pi_gchConsole.IsOpen());
  if_ppi->pi_gchConsole.Toggle();
  EXPECT_TRUE(if_ppi->pi_gchConsole.IsOpen());
  if_ppi->pi_gchConsole.Toggle();
  EXPECT_FALSE(if_ppi->pi_gchConsole.IsOpen());
}

TEST(GameConsoleHolder, WithTheServerRunningItStartsTheInProcessProtocolsAndConnects) {
  rttDeclareCore();
  // Tests that ran earlier in the same process may have declared the module already, hence the
  // question first.
  if (!svcIsModuleDeclared(IDENT("Engine"))) svcDeclareModuleServices(IDENT("Engine"));
  CFileTestRoot ftr;
  const CString strUserBefore = filGetUserDataFolder();
  filSetUserDataFolder(ftr.Path("User").c_str());
  CService *psvcServer = svcFindService(IDENT(SVC_NAMEPREFIX "RConServer_Local"));
  CService *psvcClient = svcFindService(IDENT(SVC_NAMEPREFIX "RConClient_Local"));
  ASSERT_NE(psvcServer, nullptr);
  ASSERT_NE(psvcClient, nullptr);
  // Both services have to be down here; otherwise finding them running after Create would not show
  // that Create started them.
  ASSERT_FALSE(psvcServer->IsRunning());
  ASSERT_FALSE(psvcClient->IsRunning());
  rconStartServer();
  {
    // The inner scope ends the holder's life before the services and the server are stopped below.
    CGameConsoleHolder gch;
    gch.Create(nullptr, "local", IDENT("GameConsole"));
    EXPECT_TRUE(psvcServer->IsRunning());
    EXPECT_TRUE(psvcClient->IsRunning());
    ASSERT_NE(gch.gch_pgcConsole, nullptr);
    ASSERT_NE(gch.gch_pgcConsole->gc_rccClient.GetProtocol(), nullptr);
    EXPECT_TRUE(gch.gch_pgcConsole->gc_rccClient.GetProtocol()->IsLocal());
    ASSERT_NE(rconGetLocalServerProtocol(), nullptr);
    EXPECT_EQ(rconGetLocalServerProtocol()->GetSessionCount(), 1);
    // A second console in its place: still one session.
    gch.Create(nullptr, "local", IDENT("GameConsole"));
    // A count of 2 would mean that the replaced console had left its session behind on the server.
    EXPECT_EQ(rconGetLocalServerProtocol()->GetSessionCount(), 1);
    gch.Destroy();
    EXPECT_EQ(gch.gch_pgcConsole, nullptr);
    // The protocol outlives the console: it can still be asked for its count, which has gone from
    // 1 to 0.
    EXPECT_EQ(rconGetLocalServerProtocol()->GetSessionCount(), 0);
    // With no console held, a key is declined and the holder reports itself closed.
    EXPECT_FALSE(gch.OnKey(101, nullptr));
    EXPECT_FALSE(gch.IsOpen());
  }
  // Destroying the console leaves the services that Create started running, so the test stops them
  // itself before the server and the folder go back.
  svcStopService(psvcClient);
  svcStopService(psvcServer);
  rconStopServer();
  filSetUserDataFolder(strUserBefore);
}

}  // namespace
