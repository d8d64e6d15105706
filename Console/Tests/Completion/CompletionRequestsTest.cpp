// The server answers a client's completion and help requests with the
// completion list and command help, and the console's "help" prints the same
// help.

#include "Console/Completion/CompletionList.h"
#include "Console/RConCommandHandlers.h"
#include "Console/Tests/Completion/CompletionTestSupport.h"
#include "Console/Tests/RCon/RConServerFixture.h"
#include "Engine/Base/Tests/LogLines.h"

namespace {

// Adds the completion declarations to the server fixture. They are registered after the base
// SetUp; a repeated DeclareOnce takes no new default copies.
class CompletionRequests : public CRConServerFixture {
protected:
  void SetUp(void) override {
    CRConServerFixture::SetUp();
    cmpt::DeclareOnce();
  }
};

TEST_F(CompletionRequests, TheListAndTheHelpComeBackInTheirReplies) {
  CRConSession *prcs = AddLocalSession();
  QueueTextMessage(prcs, RMT_SETSTRING, "x = cmpt_iAl", 1);
  // The list request carries no text. The server completes the line set by RMT_SETSTRING, so that
  // message must be queued first.
  QueueIndexMessage(prcs, RMT_AUTOCOMPLETELIST);
  CRConMessage rcmHelp;
  rcmHelp.WriteIndex(RMT_GETCMDHELP);
  // 5 is the request's number, which comes back in the reply and lets a client match the two. The
  // spaces and "()" around the name must not change the help found.
  rcmHelp.WriteIndex(5);
  rcmHelp.WriteString(" cmpt_eLevel() ");
  prcs->QueueForServer(rcmHelp);
  // No help, no reply.
  rcmHelp.Reset();
  rcmHelp.WriteIndex(RMT_GETCMDHELP);
  rcmHelp.WriteIndex(6);
  rcmHelp.WriteString("cmpt_nothing");
  prcs->QueueForServer(rcmHelp);
  rconStepServer();

  std::vector<SRctReceived> arr = Received(prcs);
  std::vector<SRctReceived> arrReplies;
  // Received returns other messages too, so only the two reply types are kept, in their order of
  // arrival.
  for (const SRctReceived &rr : arr) {
    if (rr.rr_iType == RMT_AUTOCOMPLETELIST || rr.rr_iType == RMT_GETCMDHELP) arrReplies.push_back(rr);
  }
  ASSERT_EQ(arrReplies.size(), 2u);
  ASSERT_EQ(arrReplies[0].rr_iType, RMT_AUTOCOMPLETELIST);
  CRConMessage &rcmList = *arrReplies[0].rr_prcm;
  CRConInputChoices rcic;
  // Reads must follow the order of writing: the choices, the completed word, then an index.
  ASSERT_TRUE(rcic.Read(rcmList));
  EXPECT_STREQ(rcmList.ReadString(), "cmpt_iAl");
  EXPECT_EQ(rcmList.ReadIndex(), 0);
  CRConInputChoices rcicBuilt;
  CString strWord;
  // Cursor 12 is the end of the line: 4 characters of "x = " and 8 of "cmpt_iAl".
  BuildChoices("x = cmpt_iAl", 12, rcicBuilt, strWord);
  EXPECT_EQ(cmpt::Described(rcic), cmpt::Described(rcicBuilt));
  ASSERT_GE(rcic.Count(), 1);
  EXPECT_STREQ(rcic[0].rcci_strFullLine, "x = cmpt_iAlbum");

  ASSERT_EQ(arrReplies[1].rr_iType, RMT_GETCMDHELP);
  CRConMessage &rcmHelpReply = *arrReplies[1].rr_prcm;
  EXPECT_EQ(rcmHelpReply.ReadIndex(), 5);
  const CString strHelp = rcmHelpReply.ReadString();
  EXPECT_STREQ(strHelp, CommandHelp("cmpt_eLevel"));
  // The comparison above would also hold for two empty texts, so this checks that there is real
  // help.
  EXPECT_NE(std::string(strHelp).find("Valid values:\n"), std::string::npos);
}

TEST_F(CompletionRequests, TheHelpCommandPrintsTheSameHelp) {
  CLogLines ll(LL_ALL);
  // The handler returns 1 for a line it took as a help request, even for an unknown name, and 0
  // for one it leaves alone, such as the assignment below.
  EXPECT_EQ(cvarHelpCommandHandler("help cmpt_eLevel"), 1);
  std::string strLogged;
  // Help has several lines, so the logged pieces are joined before the whole text is searched for.
  for (const std::string &str : ll.Lines()) strLogged += str;
  EXPECT_NE(strLogged.find(CommandHelp("cmpt_eLevel").ConstData()), std::string::npos) << strLogged;
  EXPECT_EQ(cvarHelpCommandHandler("cmpt_nothing/?"), 1);
  EXPECT_TRUE(ll.Has("Unknown console variable: cmpt_nothing\n"));
  EXPECT_EQ(cvarHelpCommandHandler("cmpt_eLevel = 1"), 0);
}

}  // namespace
