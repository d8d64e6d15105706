// Chat lines through the server: the sender's name leads the line, every
// machine shows it in its chat console, and what peers send is bounded.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Player/Chat/PlayerChat.h"
#include "Game/Instance/Chat/ChatBox.h"
#include "Game/Instance/ProjectInstance.h"
#include "Console/ConsoleLines.h"
#include "Network/NetFunctionCaller.h"
#include <algorithm>
#include <string>

namespace {

// Plays chat calls on the brains of two players and reads the result from the chat console of the
// project instance. The network object sets the role: with gn_bClient true this machine is a
// client, and what it sends is noted by name in gn_astrSent. ReceiveFrom and EndReceived enclose a
// call to make it pass for one from a peer. The tests then compare the newest line, or the number
// of lines and arrival times, with what that role should show.
class PlayerChat : public GameInfoFixture {
protected:
  CGitNetwork pc_net;
  CPlayerBrainEntity *pc_pbrAnn = nullptr;
  CPlayerBrainEntity *pc_pbrBob = nullptr;
  INDEX pc_iLastLinesWas = ccn_iLastLines;

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    ccn_iLastLines = 5;
    CPlayerPuppetEntity *ppupAnn = NewPlayer(0, "Ann", Vector3f(10, 0, 0));
    // The name holds a placeholder on purpose: used as a format, its %1 would be replaced and "Bob
    // %1: hello %2" would not come out.
    CPlayerPuppetEntity *ppupBob = NewPlayer(1, "Bob %1", Vector3f(-10, 0, 0));
    pc_pbrAnn = dynamic_cast<CPlayerBrainEntity *>(ppupAnn->en_henBrain.Get());
    pc_pbrBob = dynamic_cast<CPlayerBrainEntity *>(ppupBob->en_henBrain.Get());
    netSetNetworkInterface(&pc_net);
  }
  void TearDown(void) override {
    ccn_iLastLines = pc_iLastLinesWas;
    GameInfoFixture::TearDown();
  }
  // The sender is a client's slot, or -1 for the server. The marks are global, so EndReceived has
  // to follow the call, or later direct calls would pass for received ones.
  static void ReceiveFrom(INDEX iClient) {
    netGetFunctionCaller().nfc_bExecutingReceivedCall = TRUE;
    netGetFunctionCaller().nfc_iSenderClient = iClient;
  }
  static void EndReceived(void) {
    netGetFunctionCaller().nfc_bExecutingReceivedCall = FALSE;
    netGetFunctionCaller().nfc_iSenderClient = -1;
  }
  CConsoleLines &Lines(void) { return prjGetProjectInstance()->pi_ccChat.cc_clLines; }
  // An empty console gives an empty string, so a comparison fails instead of an index of -1 being
  // read.
  std::string LastLine(void) {
    CStaticStackArray<CString> &astr = Lines().cl_astrLines;
    return astr.Count() > 0 ? astr[astr.Count() - 1].ConstData() : "";
  }
  INDEX SentCount(const char *strFunction) const {
    return (INDEX)std::count(pc_net.gn_astrSent.begin(), pc_net.gn_astrSent.end(), strFunction);
  }
};

TEST_F(PlayerChat, AClientsLineReachesEveryPlayerLedByTheSendersName) {
  ASSERT_NE(prjGetProjectInstance(), nullptr);
  // The client only sends.
  pc_net.gn_bClient = TRUE;
  pc_pbrBob->ProcessChatMessage("hello");
  EXPECT_EQ(SentCount("ProcessChatMessage"), 1);
  EXPECT_EQ(Lines().cl_astrLines.Count(), 0);

  // The server carries it out: the name is text, not a format.
  pc_net.gn_bClient = FALSE;
  ReceiveFrom(1);
  pc_pbrBob->ProcessChatMessage("hello %2");
  EndReceived();
  EXPECT_EQ(SentCount("DisplayChatMessage"), 1);
  EXPECT_EQ(LastLine(), "Bob %1: hello %2");

  // A client shows the line only while carrying out the server's call.
  pc_net.gn_bClient = TRUE;
  pc_pbrAnn->DisplayChatMessage("forged");
  EXPECT_EQ(LastLine(), "Bob %1: hello %2");
  // The same function now shows its text as given: the server has already put the name in front.
  ReceiveFrom(-1);
  pc_pbrAnn->DisplayChatMessage("Ann: hi");
  EndReceived();
  EXPECT_EQ(LastLine(), "Ann: hi");
}

TEST_F(PlayerChat, WithoutAPlayerPuppetTheLineGoesAlone) {
  // The name comes from the puppet, so without one both the name and its ": " are left out.
  pc_pbrAnn->en_henPuppet = nullptr;
  ReceiveFrom(0);
  pc_pbrAnn->ProcessChatMessage("lonely");
  EndReceived();
  EXPECT_EQ(LastLine(), "lonely");
}

TEST_F(PlayerChat, APeersLongLineIsCutAndTheConsoleKeepsItsNewestLines) {
  ReceiveFrom(0);
  pc_pbrAnn->ProcessChatMessage(CString(std::string(5000, 'x').c_str()));
  EndReceived();
  // The limit counts the text alone; the five characters of "Ann: " come on top of it.
  EXPECT_EQ(LastLine(), "Ann: " + std::string(PLR_CHAT_LINE_MAX, 'x'));
  // A server's over-long line on a client.
  pc_net.gn_bClient = TRUE;
  ReceiveFrom(-1);
  pc_pbrAnn->DisplayChatMessage(CString(std::string(5000, 'y').c_str()));
  EndReceived();
  EXPECT_EQ(LastLine(), std::string(PLR_CHAT_TEXT_MAX, 'y'));

  CChatBox &cc = prjGetProjectInstance()->pi_ccChat;
  // Adds the numbers 0 to CC_MAX_LINES + 9. The oldest lines go first, so the CC_MAX_LINES that
  // remain start at 10.
  for (INDEX i = 0; i < CC_MAX_LINES + 10; i++) cc.AddLine(CString::PrintF("%1", i));
  EXPECT_EQ(Lines().cl_astrLines.Count(), CC_MAX_LINES);
  EXPECT_EQ(std::string(Lines().cl_astrLines[0].ConstData()), "10");
  EXPECT_EQ(LastLine(), std::to_string(CC_MAX_LINES + 9));
}

// Peers send UTF-8: the cuts count characters, so none splits one. Each
// text starts off a character boundary, where a byte count lands inside one.
TEST_F(PlayerChat, LinesNamesAndShownTextsAreCutByCharacters) {
  const auto Repeat = [](const char *strChar, INDEX ct) {
    std::string str;
    for (INDEX i = 0; i < ct; i++) str += strChar;
    return str;
  };
  // These characters take two, three and four bytes.
  const char *strE = "\xC3\xA9";
  const char *strEuro = "\xE2\x82\xAC";
  const char *strSmile = "\xF0\x9F\x98\x80";
  const struct {
    const char *strCase;
    std::string strName;
    std::string strLine;
    BOOL bOnClient;  // else the server leads the line with the name
    // In the name case "ab" uses 2 of the PLR_CHAT_NAME_MAX characters, which leaves
    // PLR_CHAT_NAME_MAX - 2 for the repeated one.
    std::string strShown;
  } aCases[] = {
    {"line", "Ann", "a" + Repeat(strE, 300), FALSE, "Ann: a" + Repeat(strE, PLR_CHAT_LINE_MAX - 1)},
    {"name", "ab" + Repeat(strEuro, 70), "hi", FALSE, "ab" + Repeat(strEuro, PLR_CHAT_NAME_MAX - 2) + ": hi"},
    {"shown on a client", "", "x" + Repeat(strSmile, 400), TRUE, "x" + Repeat(strSmile, PLR_CHAT_TEXT_MAX - 1)},
  };
  CPlayerPuppetEntity *ppupAnn = pc_pbrAnn->GetPuppet();
  ASSERT_NE(ppupAnn, nullptr);
  for (const auto &c : aCases) {
    pc_net.gn_bClient = c.bOnClient;
    ReceiveFrom(c.bOnClient ? -1 : 0);
    if (c.bOnClient) {
      pc_pbrAnn->DisplayChatMessage(c.strLine.c_str());
    } else {
      ppupAnn->en_strCurrentPlayerName = c.strName.c_str();
      pc_pbrAnn->ProcessChatMessage(c.strLine.c_str());
    }
    EndReceived();
    EXPECT_EQ(LastLine(), c.strShown) << c.strCase;
  }
  pc_net.gn_bClient = FALSE;
}

TEST_F(PlayerChat, ArrivalTimesAreKeptOnlyWhileTheSettingIsPositive) {
  const struct {
    INDEX iLastLines;
    // The lesser of the setting and the three lines shown: 2 keeps two times, 5 keeps three.
    INDEX ctTimes;
  } aCases[] = {{0, 0}, {-3, 0}, {2, 2}, {5, 3}};
  for (const auto &c : aCases) {
    Lines().cl_astrLines.Clear();
    Lines().cl_atmLastLines.Clear();
    ccn_iLastLines = c.iLastLines;
    for (const char *str : {"a", "b", "c"}) pc_pbrAnn->DisplayChatMessage(str);
    EXPECT_EQ(Lines().cl_astrLines.Count(), 3) << c.iLastLines;
    EXPECT_EQ(Lines().cl_atmLastLines.Count(), c.ctTimes) << c.iLastLines;
  }
}

}  // namespace
