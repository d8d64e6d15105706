// The assistant's message store: what adding does to entries, ages and the
// new-message flag, what it refuses, and the look-ups and collections the
// browser reads.

#include "Game/Player/Fuzz/OrvantaMessageFiles.h"
#include "Game/Player/Inventory/OrvantaMessageHolder.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Adds messages made in memory to a holder and checks the state that later calls depend on: the
// theme and index of each entry, its creation age, its read flag and the holder's new-message
// flag. AddMessage sets these, the collecting calls filter by the read flag and can sort by age,
// and the look-ups answer by theme and index. PathsOf turns collected paths into pairs of theme
// and index, so a whole result is compared with one expected list, order included. Refused
// messages and bad indices are followed through the log and the code guard's report count.
std::vector<std::pair<INDEX, INDEX>> PathsOf(const COrvantaMessagePaths &anmp) {
  std::vector<std::pair<INDEX, INDEX>> a;
  for (INDEX i = 0; i < anmp.Count(); i++) a.emplace_back(anmp[i].nmp_ntTheme, anmp[i].nmp_iMessageIndex);
  return a;
}

TEST(OrvantaMessageStore, AMessageAddedTwiceIsHeldOnceAndCountsAsNewOnce) {
  COrvantaMessageHolder nmh;
  const Ptr<COrvantaMessageData> pnmd = nmhNewMessage(NMC_ENEMY, "Grunt\nIt bites.");
  OrvantaMessagePath nmp;
  ASSERT_TRUE(nmh.AddMessage(pnmd.Get(), nmp, FALSE));
  EXPECT_EQ(nmp.nmp_ntTheme, NT_ENEMIES);
  EXPECT_EQ(nmp.nmp_iMessageIndex, 0);
  EXPECT_TRUE(nmh.nmh_bNewMessages);
  // The counter starts at 1 and holds the next age to give: this message took 1 and left 2.
  EXPECT_EQ(nmh.nmh_iMessageCreateAge, 2);
  // The browser has been closed; the same message again changes nothing.
  nmh.nmh_bNewMessages = FALSE;
  OrvantaMessagePath nmpAgain;
  // The 42 is a marker. A refused add sets the path's theme to -1 but leaves the index alone, so a
  // caller must go by the result or the theme, never by the index.
  nmpAgain.nmp_iMessageIndex = 42;
  EXPECT_FALSE(nmh.AddMessage(pnmd.Get(), nmpAgain, TRUE));
  EXPECT_EQ(nmpAgain.nmp_ntTheme, -1);
  EXPECT_EQ(nmpAgain.nmp_iMessageIndex, 42);
  EXPECT_FALSE(nmh.nmh_bNewMessages);
  EXPECT_EQ(nmh.nmh_iMessageCreateAge, 2);
  ASSERT_EQ(nmh.nmh_antThemes[NT_ENEMIES].nt_anmMessages.Count(), 1);
  // The second add asked for a read message, yet the entry already held stays unread.
  EXPECT_FALSE(nmh.GetMessage(NT_ENEMIES, 0)->nm_bRead);
  // Where it is held.
  OrvantaMessagePath nmpFound;
  ASSERT_TRUE(nmh.FindMessagePath(pnmd.Get(), nmpFound));
  EXPECT_EQ(nmpFound.nmp_ntTheme, NT_ENEMIES);
  EXPECT_EQ(nmpFound.nmp_iMessageIndex, 0);
  EXPECT_FALSE(nmh.FindMessagePath(nmhNewMessage(NMC_ENEMY, "Other").Get(), nmpFound));
}

TEST(OrvantaMessageStore, MessagesGetConsecutiveAgesAndTheNewestIsCollectedFirst) {
  COrvantaMessageHolder nmh;
  const Ptr<COrvantaMessageData> apnmd[] = {
    nmhNewMessage(NMC_HINT, "A"), nmhNewMessage(NMC_WEAPON, "B"), nmhNewMessage(NMC_HINT, "C"),
    nmhNewMessage(NMC_STRATEGY, "D"), nmhNewMessage(NMC_HINT, "E"),
  };
  OrvantaMessagePath nmp;
  // Only D, at i == 3, is added as read. One counter serves all themes, so the ages run from 1 to
  // 5 in the order of adding, whatever the theme.
  for (INDEX i = 0; i < 5; i++) ASSERT_TRUE(nmh.AddMessage(apnmd[i].Get(), nmp, i == 3));
  EXPECT_EQ(nmh.GetMessage(NT_HINTS, 0)->nm_iCreateAge, 1);
  EXPECT_EQ(nmh.GetMessage(NT_WEAPONS, 0)->nm_iCreateAge, 2);
  EXPECT_EQ(nmh.GetMessage(NT_HINTS, 1)->nm_iCreateAge, 3);
  EXPECT_EQ(nmh.GetMessage(NT_STRATEGY, 0)->nm_iCreateAge, 4);
  EXPECT_EQ(nmh.GetMessage(NT_HINTS, 2)->nm_iCreateAge, 5);
  // The read one (D) is left out; holder order unsorted, newest first sorted.
  COrvantaMessagePaths anmp;
  nmh.CollectUnreadMessages(anmp, FALSE);
  // Unsorted, the paths go by theme and then by index: A, C, E, B.
  EXPECT_EQ(PathsOf(anmp), (std::vector<std::pair<INDEX, INDEX>>{{1, 0}, {1, 1}, {1, 2}, {4, 0}}));
  anmp.PopAll();
  nmh.CollectUnreadMessages(anmp, TRUE);
  // The ages behind these paths are 5, 3, 2 and 1, which gives E, C, B, A across the themes.
  EXPECT_EQ(PathsOf(anmp), (std::vector<std::pair<INDEX, INDEX>>{{1, 2}, {1, 1}, {4, 0}, {1, 0}}));
  anmp.PopAll();
  nmh.CollectUnreadMessagesOfTheme(NT_HINTS, anmp, TRUE);
  EXPECT_EQ(PathsOf(anmp), (std::vector<std::pair<INDEX, INDEX>>{{1, 2}, {1, 1}, {1, 0}}));
  // Collecting appends.
  nmh.CollectUnreadMessagesOfTheme(NT_STRATEGY, anmp, FALSE);
  // The sole strategy message, D, is read and adds nothing, while the three hints collected before
  // stay in the array.
  EXPECT_EQ(anmp.Count(), 3);
}

TEST(OrvantaMessageStore, AMessageWithoutTextIsRefusedAndAnUnknownCategoryGoesToStrategy) {
  COrvantaMessageHolder nmh;
  OrvantaMessagePath nmp;
  {
    // The inner scope ends this capture, so the exact comparison of lines further down does not
    // meet these two errors.
    CLogLines ll(LL_ERROR);
    EXPECT_FALSE(nmh.AddMessage(nmhNewMessage(NMC_HINT, nullptr).Get(), nmp, FALSE));
    EXPECT_FALSE(nmh.AddMessage(nullptr, nmp, FALSE));
    EXPECT_EQ(ll.Count(LL_ERROR, "Invalid orvanta message received!\n"), 2);
    EXPECT_EQ(ll.Lines().size(), 2u);
  }
  // A refused message uses up no age and does not raise the new-message flag.
  EXPECT_EQ(nmh.nmh_iMessageCreateAge, 1);
  EXPECT_FALSE(nmh.nmh_bNewMessages);
  CLogLines ll(LL_ERROR);
  // A category outside the known ones is reported but not refused: the message is kept, and its
  // path names the theme it was put in.
  ASSERT_TRUE(nmh.AddMessage(nmhNewMessage((OrvantaMessageCategory)7, "Odd").Get(), nmp, FALSE));
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{"Unsupported orvanta message category!\n"});
  EXPECT_EQ(nmp.nmp_ntTheme, NT_STRATEGY);
  EXPECT_EQ(nmh.nmh_antThemes[NT_STRATEGY].nt_anmMessages.Count(), 1);
}

TEST(OrvantaMessageStore, LookUpsOutsideTheHolderTripTheCodeGuardOnceAndGiveTheirEmptyValues) {
  COrvantaMessageHolder nmh;
  OrvantaMessagePath nmp;
  ASSERT_TRUE(nmh.AddMessage(nmhNewMessage(NMC_WEAPON, "W").Get(), nmp, FALSE));
  nmh.SetLastViewed(NT_WEAPONS, 0);
  EXPECT_EQ(nmh.GetLastViewed(NT_WEAPONS), 0);
  EXPECT_EQ(nmh.GetLastViewed(NT_HINTS), -1);
  EXPECT_NE(nmh.GetMessage(NT_WEAPONS, 0), nullptr);
  struct SCase {
    INDEX iTheme, iMessage;
  };
  // The cases are a theme below and one above the range, an index one past the single weapon
  // message, a negative index, and a theme that holds no message.
  for (const SCase &c : {SCase{-1, 0}, SCase{7, 0}, SCase{NT_WEAPONS, 1}, SCase{NT_WEAPONS, -1}, SCase{NT_MAP, 0}}) {
    // A guard site reports once until it is rearmed. Without this call the cases after the first
    // would add no report; with it, two equal calls add exactly one.
    dbgRearmCodeGuardSites();
    const INDEX ctReports = dbgGetCodeGuardReportCount();
    EXPECT_EQ(nmh.GetMessage(c.iTheme, c.iMessage), nullptr) << c.iTheme << " " << c.iMessage;
    EXPECT_EQ(nmh.GetMessage(c.iTheme, c.iMessage), nullptr);
    EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 1) << c.iTheme << " " << c.iMessage;
  }
  for (INDEX iTheme : {-1, 7, 100}) {
    dbgRearmCodeGuardSites();
    const INDEX ctReports = dbgGetCodeGuardReportCount();
    EXPECT_EQ(nmh.GetLastViewed(iTheme), -1);
    nmh.SetLastViewed(iTheme, 3);
    // Reading and setting report separately, hence two reports for each bad theme.
    EXPECT_EQ(dbgGetCodeGuardReportCount() - ctReports, 2) << iTheme;
  }
  // The refused writes of 3 have not touched the value set for the weapons.
  EXPECT_EQ(nmh.GetLastViewed(NT_WEAPONS), 0);
}

}  // namespace
