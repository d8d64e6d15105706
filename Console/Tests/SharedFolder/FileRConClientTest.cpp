// The shared-folder client against a folder that the test plays the server
// for: connecting, the one-message-per-file exchange, the time-out, and the
// client made from its connect string under the remote input client.

#include "Console/SharedFolder/FileRConClientProtocol.h"
#include "Console/ConsoleFilters.h"
#include "Console/Tests/Clients/ClientTestSupport.h"
#include "Console/Tests/SharedFolder/SharedFolderFixture.h"
#include "Engine/Base/Tests/LogLines.h"

namespace {

class FileRConClientTest : public CSharedFolderTest {
protected:
  CFileRConClientProtocol fct_fcp;

  void MarkServerActive(void) { PutFile("ServerActive.rcon", ""); }
  // A message of one INDEX and one string.
  static void Build(CRConMessage &rcm, INDEX iType, const char *strText) {
    rcm.WriteIndex(iType);
    rcm.WriteString(strText);
  }
  static std::string Bytes(CRConMessage &rcm) {
    std::string str((size_t)rcm.GetSize(), '\0');
    rcm.Rewind();
    CExceptionContext ec;
    if (!str.empty()) rcm.GetStream().Read_t(ec, str.data(), (SLONG)str.size());
    rcm.Rewind();
    return str;
  }
  // The server takes the pending request away.
  std::string TakeRequest(void) {
    const std::string str = FileBytes("Me_C2S.rcon");
    std::filesystem::remove(SharedFile("Me_C2S.rcon"));
    return str;
  }
};

TEST_F(FileRConClientTest, AFolderWithoutARunningServerIsRetriedOnTheNextSend) {
  EXPECT_STREQ(fct_fcp.GetError().ConstData(), "Server not available");
  CLogLines ll(LL_INFO);
  EXPECT_FALSE(fct_fcp.Connect(ClientAddress().c_str(), IDENT("Me")));
  EXPECT_TRUE(ll.Has("Connecting to '" + ClientAddress() + "' rcon server with ID 'Me'.\n"));
  EXPECT_FALSE(fct_fcp.IsConnected());
  EXPECT_STREQ(fct_fcp.GetError().ConstData(), "Server isn't running.");
  EXPECT_FALSE(HasFile("Me_C2S.rcon"));
  EXPECT_FALSE(HasFile("NewClient.rcon"));

  MarkServerActive();
  CRConMessage rcm;
  Build(rcm, RMT_CMD_EXECUTE, "status");
  fct_fcp.Send(rcm);
  EXPECT_TRUE(fct_fcp.IsConnected());
  EXPECT_STREQ(fct_fcp.GetError().ConstData(), "Server not available");
  // The announcement: an empty message and the new-client marker.
  EXPECT_EQ(FileBytes("Me_C2S.rcon"), std::string(4, '\0'));
  EXPECT_TRUE(HasFile("NewClient.rcon"));
  // The message waits until the server took the announcement.
  fct_fcp.Update();
  EXPECT_EQ(FileBytes("Me_C2S.rcon"), std::string(4, '\0'));
  TakeRequest();
  fct_fcp.Update();
  EXPECT_EQ(FileBytes("Me_C2S.rcon"), Bytes(rcm));
  EXPECT_FALSE(HasFile("MutexLocked.rcon"));
}

TEST_F(FileRConClientTest, AMissingFolderOrABadIdentifierNeverConnects) {
  EXPECT_FALSE(fct_fcp.Connect((ClientAddress() + "Nowhere").c_str(), IDENT("Me")));
  EXPECT_STREQ(fct_fcp.GetError().ConstData(), "Can't find remote server.");
  EXPECT_FALSE(fct_fcp.Connect("", IDENT("Me")));
  EXPECT_STREQ(fct_fcp.GetError().ConstData(), "Can't find remote server.");
  MarkServerActive();
  // The address without its final slash is the same folder.
  std::string strNoSlash = ClientAddress();
  strNoSlash.pop_back();
  EXPECT_TRUE(fct_fcp.Connect(strNoSlash.c_str(), IDENT("Me")));
  TakeRequest();
  // An identifier that would name a file elsewhere writes nothing.
  CFileRConClientProtocol fcpBad;
  for (const char *strID : {"../Me", ".Me", "a/b", ""}) {
    EXPECT_FALSE(fcpBad.Connect(ClientAddress().c_str(), IDENT(strID))) << strID;
    EXPECT_FALSE(fcpBad.IsConnected());
  }
  EXPECT_FALSE(std::filesystem::exists(sft_tfRoot.tf_strPath + "/Temp/RCon/Me_C2S.rcon"));
  EXPECT_FALSE(HasFile(".Me_C2S.rcon"));
}

TEST_F(FileRConClientTest, ARequestUntakenForFiveSecondsTimesOut) {
  MarkServerActive();
  ASSERT_TRUE(fct_fcp.Connect(ClientAddress().c_str(), IDENT("Me")));
  Advance(4.9f);
  fct_fcp.Update();
  EXPECT_TRUE(fct_fcp.IsConnected());
  Advance(0.2f);
  fct_fcp.Update();
  EXPECT_FALSE(fct_fcp.IsConnected());
  EXPECT_STREQ(fct_fcp.GetError().ConstData(), "Connection timed out.");

  // Nothing pending: a quiet connection lasts.
  TakeRequest();
  CRConMessage rcm;
  Build(rcm, RMT_LOOPBACK, "x");
  fct_fcp.Send(rcm);
  ASSERT_TRUE(fct_fcp.IsConnected());
  TakeRequest();
  Advance(60.0f);
  fct_fcp.Update();
  EXPECT_TRUE(fct_fcp.IsConnected());
  // The queued message goes now, and the clock starts again from it.
  EXPECT_TRUE(HasFile("Me_C2S.rcon"));
  Advance(4.0f);
  fct_fcp.Update();
  EXPECT_TRUE(fct_fcp.IsConnected());
}

TEST_F(FileRConClientTest, RepliesArriveOneFileAtATimeAndTheLockIsHonoured) {
  MarkServerActive();
  ASSERT_TRUE(fct_fcp.Connect(ClientAddress().c_str(), IDENT("Me")));
  TakeRequest();
  CRConMessage rcmReply;
  Build(rcmReply, RMT_CONOUTPUT, "hello\n");
  const std::string strReply = Bytes(rcmReply);

  // While the other side holds the lock nothing moves either way.
  PutFile("MutexLocked.rcon", "");
  PutFile("Me_S2C.rcon", strReply);
  CRConMessage rcmOut;
  Build(rcmOut, RMT_CMD_EXECUTE, "a");
  fct_fcp.Send(rcmOut);
  fct_fcp.Update();
  EXPECT_TRUE(HasFile("Me_S2C.rcon"));
  EXPECT_FALSE(HasFile("Me_C2S.rcon"));
  CRConMessage rcmIn;
  EXPECT_FALSE(fct_fcp.Receive(rcmIn));

  std::filesystem::remove(SharedFile("MutexLocked.rcon"));
  fct_fcp.Update();
  EXPECT_FALSE(HasFile("Me_S2C.rcon"));
  EXPECT_TRUE(HasFile("Me_C2S.rcon"));
  EXPECT_FALSE(HasFile("MutexLocked.rcon"));
  ASSERT_TRUE(fct_fcp.Receive(rcmIn));
  EXPECT_EQ(rcmIn.GetPos(), 0);
  EXPECT_EQ(Bytes(rcmIn), strReply);
  EXPECT_FALSE(fct_fcp.Receive(rcmIn));
}

TEST_F(FileRConClientTest, AReplyThatCannotBeReadDisconnectsAndIsRemoved) {
  MarkServerActive();
  ASSERT_TRUE(fct_fcp.Connect(ClientAddress().c_str(), IDENT("Me")));
  TakeRequest();
  // A folder in the reply file's place cannot be read as a message.
  std::filesystem::create_directories(SharedFile("Me_S2C.rcon"));
  fct_fcp.Update();
  EXPECT_FALSE(fct_fcp.IsConnected());
  EXPECT_STRNE(fct_fcp.GetError().ConstData(), "Server not available");
  EXPECT_FALSE(HasFile("MutexLocked.rcon"));

  // One over the size limit goes the same way.
  std::filesystem::remove(SharedFile("Me_S2C.rcon"));
  CRConMessage rcm;
  Build(rcm, RMT_LOOPBACK, "x");
  fct_fcp.Send(rcm);
  ASSERT_TRUE(fct_fcp.IsConnected());
  TakeRequest();
  PutFile("Me_S2C.rcon", std::string(RCF_MAX_MESSAGE_SIZE + 1, 'x'));
  fct_fcp.Update();
  EXPECT_FALSE(fct_fcp.IsConnected());
  EXPECT_FALSE(HasFile("Me_S2C.rcon"));
  EXPECT_NE(std::string(fct_fcp.GetError()).find("too large"), std::string::npos);
}

TEST_F(FileRConClientTest, ALinkInPlaceOfItsFilesIsNeverWrittenThrough) {
  MarkServerActive();
  const std::string strVictim = sft_tfRoot.tf_strPath + "/Victim";
  std::ofstream(strVictim) << "keep";
  std::filesystem::create_symlink(strVictim, SharedFile("Me_C2S.rcon"));
  EXPECT_FALSE(fct_fcp.Connect(ClientAddress().c_str(), IDENT("Me")));
  EXPECT_NE(std::string(fct_fcp.GetError()).find("Not a plain file"), std::string::npos);
  std::filesystem::remove(SharedFile("Me_C2S.rcon"));
  std::filesystem::create_symlink(strVictim, SharedFile("NewClient.rcon"));
  EXPECT_FALSE(fct_fcp.Connect(ClientAddress().c_str(), IDENT("Me")));
  std::ifstream ifs(strVictim);
  std::string strKept;
  ifs >> strKept;
  EXPECT_EQ(strKept, "keep");
}

TEST_F(FileRConClientTest, TheConnectStringMakesItByClassAndTheInputClientDrivesIt) {
  clt::CProtocolNames pn;
  MarkServerActive();
  CRConClient rcc;
  rcc.Connect(("file:" + ClientAddress()).c_str(), IDENT("Me"));
  CFileRConClientProtocol *pfcp = dynamic_cast<CFileRConClientProtocol *>(rcc.GetProtocol());
  ASSERT_NE(pfcp, nullptr);
  EXPECT_TRUE(pfcp->IsConnected());
  EXPECT_FALSE(pfcp->IsLocal());
  EXPECT_EQ(pfcp->fcp_idClientID, IDENT("Me"));
  TakeRequest();
  // A request goes out as the file of one message.
  rcc.SendExecute("status");
  rcc.Update();
  CRConMessage rcm;
  Build(rcm, RMT_CMD_EXECUTE, "status");
  EXPECT_EQ(TakeRequest(), Bytes(rcm));
  // The server's reply reaches the callback.
  std::vector<clt::SHeard> ah;
  clt::SListener l{"me", &ah};
  rcc.AddCallback(clt::Hear, &l);
  CRConMessage rcmReply;
  rcmReply.WriteIndex(RMT_CONOUTPUT);
  rcmReply.WriteIndex(CMT_INFO);
  rcmReply.WriteString("done\n");
  PutFile("Me_S2C.rcon", Bytes(rcmReply));
  rcc.Update();
  EXPECT_EQ(clt::Texts(ah, RMT_CONOUTPUT), (std::vector<std::string>{"done\n"}));
  rcc.Disconnect();
  EXPECT_EQ(rcc.GetProtocol(), nullptr);
}

}  // namespace
