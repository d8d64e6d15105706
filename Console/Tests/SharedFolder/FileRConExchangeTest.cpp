// A shared-folder client and the running server in one process: a command
// goes through the folder, runs, and its echo and completion come back.

#include "Console/SharedFolder/FileRConClientProtocol.h"
#include "Console/SharedFolder/FileRConServerProtocol.h"
#include "Console/SharedFolder/FileServerService.h"
#include "Console/RCon/RConServer.h"
#include "Console/Tests/SharedFolder/SharedFolderFixture.h"
#include "Engine/Core/Services/Service.h"
#include <vector>

namespace {

class FileRConExchangeTest : public CSharedFolderTest {
protected:
  void SetUp(void) override {
    CSharedFolderTest::SetUp();
    rconStartServer();
    rconStartFileServerProtocol();
  }
  void TearDown(void) override {
    rconStopFileServerProtocol();
    rconStopServer();
    CSharedFolderTest::TearDown();
  }
};

TEST_F(FileRConExchangeTest, ACommandAndItsReplyTravelThroughTheFolder) {
  ASSERT_NE(rconGetFileServerProtocol(), nullptr);
  // The first frame starts the protocol, which marks the folder active.
  rconStepServer();
  ASSERT_TRUE(HasFile("ServerActive.rcon"));

  CFileRConClientProtocol fcp;
  ASSERT_TRUE(fcp.Connect(ClientAddress().c_str(), IDENT("Tester")));
  CRConMessage rcmCommand;
  rcmCommand.WriteIndex(RMT_CMD_EXECUTE);
  rcmCommand.WriteString("  1 + 2  ");
  fcp.Send(rcmCommand);

  std::vector<std::string> astrOutput;
  BOOL bExecuted = FALSE;
  for (INDEX iFrame = 0; iFrame < 200 && !bExecuted; iFrame++) {
    fcp.Update();
    rconStepServer();
    Advance(0.02f);
    CRConMessage rcm;
    while (fcp.Receive(rcm)) {
      const INDEX iType = rcm.ReadIndex();
      if (iType == RMT_CONOUTPUT) {
        rcm.ReadIndex();
        astrOutput.push_back(rcm.ReadString().ConstData());
      }
      if (iType == RMT_CMD_EXECUTED) bExecuted = TRUE;
    }
  }
  EXPECT_TRUE(bExecuted);
  EXPECT_TRUE(fcp.IsConnected());
  // The server's echo of the trimmed line reached the client as console output.
  EXPECT_NE(std::find(astrOutput.begin(), astrOutput.end(), "> 1 + 2\n"), astrOutput.end());
  ASSERT_NE(rconGetFileServerProtocol()->FindSession(IDENT("Tester")), nullptr);

  rconStopFileServerProtocol();
  EXPECT_FALSE(HasFile("ServerActive.rcon"));
  EXPECT_EQ(rconGetFileServerProtocol(), nullptr);
}

TEST_F(FileRConExchangeTest, TheServiceMakesTheProtocolOnceAndItsStopRemovesIt) {
  svcDeclareModuleServices(IDENT("Engine"));
  const CService *psvc = svcFindService(IDENT("Service.RConServer_File"));
  ASSERT_NE(psvc, nullptr);
  EXPECT_EQ(psvc->svc_pfStart, &rconStartFileServerProtocol);
  EXPECT_EQ(psvc->svc_pfStop, &rconStopFileServerProtocol);

  CFileRConServerProtocol *pfsp = rconGetFileServerProtocol();
  ASSERT_NE(pfsp, nullptr);
  rconStartFileServerProtocol();
  EXPECT_EQ(rconGetFileServerProtocol(), pfsp);
  EXPECT_EQ(CRConServer::Get()->rsv_cprotProtocols.Count(), 1);
  rconStopFileServerProtocol();
  EXPECT_EQ(CRConServer::Get()->rsv_cprotProtocols.Count(), 0);
  rconStopFileServerProtocol();
}

}  // namespace
