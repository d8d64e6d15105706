// The shared-folder server protocol and its sessions against a folder that
// the test plays the clients for.

#include "Console/SharedFolder/FileRConServerProtocol.h"
#include "Console/RCon/RConMessage.h"
#include "Console/RCon/RConServer.h"
#include "Console/Tests/SharedFolder/SharedFolderFixture.h"
#include "Engine/Base/Tests/LogLines.h"

namespace {

class FileRConServerTest : public CSharedFolderTest {
protected:
  CFileRConServerProtocol fst_fsp;

  // The server keeps the sessions' histories; the protocol is stepped here
  // by hand, not by the server.
  void SetUp(void) override {
    CSharedFolderTest::SetUp();
    rconStartServer();
  }
  void TearDown(void) override {
    fst_fsp.StopAll();
    rconStopServer();
    CSharedFolderTest::TearDown();
  }
  // A client announces itself as a client does: its empty message and the
  // new-client marker.
  void Announce(const char *strID) {
    PutFile((std::string(strID) + "_C2S.rcon").c_str(), std::string(4, '\0'));
    PutFile("NewClient.rcon", "");
  }
  static std::string Message(INDEX iType, const char *strText) {
    CRConMessage rcm;
    rcm.WriteIndex(iType);
    rcm.WriteString(strText);
    std::string str((size_t)rcm.GetSize(), '\0');
    rcm.Rewind();
    CExceptionContext ec;
    rcm.GetStream().Read_t(ec, str.data(), (SLONG)str.size());
    return str;
  }
  CFileRConSession *Session(const char *strID) { return fst_fsp.FindSession(IDENT(strID)); }
  static void QueueText(CRConSession &rcs, const char *strText) {
    CRConMessage rcm;
    rcm.WriteIndex(RMT_CONOUTPUT);
    rcm.WriteString(strText);
    rcs.QueueForClient(rcm);
  }
};

TEST_F(FileRConServerTest, StartEmptiesTheFolderAndMarksItActiveUntilStop) {
  PutFile("Old_C2S.rcon", "stale");
  PutFile("MutexLocked.rcon", "");
  std::filesystem::create_directories(SharedFile("Keep"));
  EXPECT_STREQ(fst_fsp.GetName().ConstData(), "FileSystem");
  fst_fsp.Start();
  EXPECT_FALSE(HasFile("Old_C2S.rcon"));
  EXPECT_FALSE(HasFile("MutexLocked.rcon"));
  EXPECT_TRUE(HasFile("Keep"));
  EXPECT_TRUE(HasFile("ServerActive.rcon"));
  Announce("Me");
  fst_fsp.Step();
  EXPECT_EQ(fst_fsp.GetSessionCount(), 1);
  fst_fsp.StopAll();
  EXPECT_FALSE(HasFile("ServerActive.rcon"));
  EXPECT_EQ(fst_fsp.GetSessionCount(), 0);
}

TEST_F(FileRConServerTest, NewClientsGetSessionsAndAKnownOneKeepsItsSession) {
  fst_fsp.Start();
  CLogLines ll(LL_INFO | LL_WARNING);
  Announce("Alpha");
  Announce("Beta");
  fst_fsp.Step();
  EXPECT_FALSE(HasFile("NewClient.rcon"));
  ASSERT_EQ(fst_fsp.GetSessionCount(), 2);
  EXPECT_TRUE(ll.Has("Client 'Alpha' connected to RCon file server.\n"));
  EXPECT_TRUE(ll.Has("Client 'Beta' connected to RCon file server.\n"));
  // The announcements were taken as messages.
  EXPECT_FALSE(HasFile("Alpha_C2S.rcon"));
  CRConMessage rcm;
  ASSERT_TRUE(Session("Alpha")->FetchForServer(rcm));
  EXPECT_EQ(rcm.ReadIndex(), RMT_NONE);

  CFileRConSession *pfrcsAlpha = Session("Alpha");
  Announce("Alpha");
  fst_fsp.Step();
  EXPECT_TRUE(ll.Has("Client Alpha reconnected to rcon file server.\n"));
  EXPECT_EQ(fst_fsp.GetSessionCount(), 2);
  EXPECT_EQ(Session("Alpha"), pfrcsAlpha);
}

TEST_F(FileRConServerTest, AFileNameThatIsNotAPlainNameGetsNoSession) {
  fst_fsp.Start();
  CLogLines ll(LL_WARNING);
  for (const char *strID : {".hidden", "sp ace", "semi;colon"}) Announce(strID);
  fst_fsp.Step();
  EXPECT_EQ(fst_fsp.GetSessionCount(), 0);
  EXPECT_EQ(ll.Count(LL_WARNING, "not a plain client name"), 3);
  EXPECT_FALSE(HasFile("NewClient.rcon"));
}

TEST_F(FileRConServerTest, TenMessagesForAClientGoOneFileAtATime) {
  fst_fsp.Start();
  Announce("Me");
  fst_fsp.Step();
  CFileRConSession *pfrcs = Session("Me");
  ASSERT_NE(pfrcs, nullptr);
  for (INDEX i = 0; i < 10; i++) QueueText(*pfrcs, CString::PrintF("line %1\n", i));
  for (INDEX i = 0; i < 10; i++) {
    fst_fsp.Step();
    ASSERT_TRUE(HasFile("Me_S2C.rcon"));
    EXPECT_EQ(FileBytes("Me_S2C.rcon"), Message(RMT_CONOUTPUT, CString::PrintF("line %1\n", i))) << i;
    EXPECT_FALSE(HasFile("MutexLocked.rcon"));
    // Not taken yet: the next one waits.
    fst_fsp.Step();
    EXPECT_EQ(FileBytes("Me_S2C.rcon"), Message(RMT_CONOUTPUT, CString::PrintF("line %1\n", i))) << i;
    std::filesystem::remove(SharedFile("Me_S2C.rcon"));
  }
  fst_fsp.Step();
  EXPECT_FALSE(HasFile("Me_S2C.rcon"));
  EXPECT_FALSE(pfrcs->HasDataForClient());
}

TEST_F(FileRConServerTest, TheOtherProgramsLockHoldsBothDirections) {
  fst_fsp.Start();
  Announce("Me");
  fst_fsp.Step();
  CFileRConSession *pfrcs = Session("Me");
  ASSERT_NE(pfrcs, nullptr);
  CRConMessage rcm;
  while (pfrcs->FetchForServer(rcm)) {}
  QueueText(*pfrcs, "out\n");
  PutFile("Me_C2S.rcon", Message(RMT_CMD_EXECUTE, "in"));
  PutFile("MutexLocked.rcon", "");
  fst_fsp.Step();
  EXPECT_FALSE(HasFile("Me_S2C.rcon"));
  EXPECT_TRUE(HasFile("Me_C2S.rcon"));
  std::filesystem::remove(SharedFile("MutexLocked.rcon"));
  fst_fsp.Step();
  EXPECT_TRUE(HasFile("Me_S2C.rcon"));
  EXPECT_FALSE(HasFile("Me_C2S.rcon"));
  EXPECT_FALSE(HasFile("MutexLocked.rcon"));
  ASSERT_TRUE(pfrcs->FetchForServer(rcm));
  EXPECT_EQ(rcm.ReadIndex(), RMT_CMD_EXECUTE);
  EXPECT_STREQ(rcm.ReadString().ConstData(), "in");
}

TEST_F(FileRConServerTest, ASessionSteppedByAnotherKindOfProtocolDoesNothing) {
  fst_fsp.Start();
  Announce("Me");
  fst_fsp.Step();
  CFileRConSession *pfrcs = Session("Me");
  ASSERT_NE(pfrcs, nullptr);
  QueueText(*pfrcs, "out\n");
  CBaseRConServerProtocol rcspOther;
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  pfrcs->Step(&rcspOther);
  pfrcs->Step(nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
  EXPECT_FALSE(HasFile("Me_S2C.rcon"));
  EXPECT_TRUE(pfrcs->HasDataForClient());
}

TEST_F(FileRConServerTest, AClientSilentFor45SecondsIsDroppedOnlyWithMessagesWaiting) {
  fst_fsp.Start();
  Announce("Quiet");
  Announce("Busy");
  fst_fsp.Step();
  ASSERT_EQ(fst_fsp.GetSessionCount(), 2);
  QueueText(*Session("Busy"), "one\n");
  QueueText(*Session("Busy"), "two\n");
  fst_fsp.Step();
  ASSERT_TRUE(HasFile("Busy_S2C.rcon"));
  // The client never takes its reply.
  CLogLines ll(LL_INFO);
  Advance(44.0f);
  fst_fsp.Step();
  EXPECT_EQ(fst_fsp.GetSessionCount(), 2);
  Advance(2.0f);
  fst_fsp.Step();
  EXPECT_TRUE(ll.Has("Due to its inactivity client 'Busy' was disconnected from RCon file server.\n"));
  EXPECT_EQ(Session("Busy"), nullptr);
  // Nothing waits for the quiet one: it stays, however long.
  Advance(600.0f);
  fst_fsp.Step();
  EXPECT_NE(Session("Quiet"), nullptr);
}

TEST_F(FileRConServerTest, AnIdleServerLooksOnceASecondABusyOneEveryFrame) {
  fst_fsp.Start();
  Announce("Me");
  fst_fsp.Step();
  CFileRConSession *pfrcs = Session("Me");
  ASSERT_NE(pfrcs, nullptr);
  // The announcement was traffic: the next frame looks again.
  PutFile("Me_C2S.rcon", Message(RMT_CMD_EXECUTE, "a"));
  Advance(0.01f);
  fst_fsp.Step();
  EXPECT_FALSE(HasFile("Me_C2S.rcon"));

  Advance(11.0f);
  fst_fsp.Step();
  PutFile("Me_C2S.rcon", Message(RMT_CMD_EXECUTE, "b"));
  Advance(0.5f);
  fst_fsp.Step();
  EXPECT_TRUE(HasFile("Me_C2S.rcon"));
  Advance(0.6f);
  fst_fsp.Step();
  EXPECT_FALSE(HasFile("Me_C2S.rcon"));
}

TEST_F(FileRConServerTest, ARequestFileThatCannotBeTakenIsLoggedAndRemoved) {
  fst_fsp.Start();
  Announce("Me");
  fst_fsp.Step();
  CFileRConSession *pfrcs = Session("Me");
  ASSERT_NE(pfrcs, nullptr);
  CRConMessage rcm;
  while (pfrcs->FetchForServer(rcm)) {}
  CLogLines ll(LL_ERROR);
  PutFile("Me_C2S.rcon", std::string(RCF_MAX_MESSAGE_SIZE + 1, '\x03'));
  fst_fsp.Step();
  EXPECT_EQ(ll.Count(LL_ERROR, "too large"), 1);
  EXPECT_FALSE(HasFile("Me_C2S.rcon"));
  EXPECT_FALSE(pfrcs->FetchForServer(rcm));
  // An empty one is no message, and the session goes on.
  PutFile("Me_C2S.rcon", "");
  fst_fsp.Step();
  EXPECT_FALSE(HasFile("Me_C2S.rcon"));
  PutFile("Me_C2S.rcon", Message(RMT_CMD_EXECUTE, "after"));
  fst_fsp.Step();
  ASSERT_TRUE(pfrcs->FetchForServer(rcm));
  EXPECT_EQ(rcm.ReadIndex(), RMT_CMD_EXECUTE);
}

TEST_F(FileRConServerTest, LinksInTheFolderAreNeitherReadNorWrittenThrough) {
  fst_fsp.Start();
  Announce("Me");
  fst_fsp.Step();
  CFileRConSession *pfrcs = Session("Me");
  ASSERT_NE(pfrcs, nullptr);
  CRConMessage rcm;
  while (pfrcs->FetchForServer(rcm)) {}
  // A secret elsewhere that starts like a loopback message, and a file the
  // reply would overwrite.
  const std::string strSecret = sft_tfRoot.tf_strPath + "/Secret";
  const std::string strVictim = sft_tfRoot.tf_strPath + "/Victim";
  std::ofstream(strSecret, std::ios::binary) << std::string("\x02\x00\x00\x00secret", 10);
  std::filesystem::create_symlink(strSecret, SharedFile("Me_C2S.rcon"));
  std::filesystem::create_symlink(strVictim, SharedFile("Me_S2C.rcon"));
  QueueText(*pfrcs, "out\n");
  CLogLines ll(LL_ERROR);
  fst_fsp.Step();
  EXPECT_EQ(ll.Count(LL_ERROR, "not a plain file"), 1);
  EXPECT_FALSE(pfrcs->FetchForServer(rcm));
  EXPECT_FALSE(std::filesystem::is_symlink(SharedFile("Me_C2S.rcon")));
  EXPECT_TRUE(std::filesystem::exists(strSecret));
  // The dangling link holds the reply back; nothing was made at its target.
  EXPECT_FALSE(std::filesystem::exists(strVictim));
  EXPECT_TRUE(pfrcs->HasDataForClient());
  std::filesystem::remove(SharedFile("Me_S2C.rcon"));
  fst_fsp.Step();
  EXPECT_EQ(FileBytes("Me_S2C.rcon"), Message(RMT_CONOUTPUT, "out\n"));
  // A link that leads nowhere is removed as well, once.
  std::filesystem::create_symlink(sft_tfRoot.tf_strPath + "/Nowhere", SharedFile("Me_C2S.rcon"));
  fst_fsp.Step();
  fst_fsp.Step();
  EXPECT_EQ(ll.Count(LL_ERROR, "not a plain file"), 2);
  EXPECT_FALSE(std::filesystem::is_symlink(SharedFile("Me_C2S.rcon")));
}

}  // namespace
