// Where the assistant's messages come from besides the player: the level's
// info file lines, the start message and the show-all cheat's folder.

#include "Game/Player/Fuzz/LevelMessagesSeeds.h"
#include "Game/Tests/Support/CoreFileTypesScope.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class OrvantaMessageSources : public GameTypesFixture {
protected:
  CCoreFileTypesScope oms_cfts;
  CNmhContentCatalog oms_ncc;
  void SetUp(void) override {
    GameTypesFixture::SetUp();
    nmhFuzzCatalog() = &oms_ncc;
    nmhFuzzWriteMessageFiles();
  }
  void TearDown(void) override {
    nmhFuzzForget(FALSE);
    nmhFuzzCatalog() = nullptr;
    GameTypesFixture::TearDown();
  }
  static void WriteInfo(const std::string &strText) { nmhWriteContentFile(NMH_FUZZ_LEVEL_INFO, strText); }
  // The text of the message each path leads to.
  static std::vector<std::string> TextsOf(const COrvantaMessageHolder &nmh, const COrvantaMessagePaths &anmp) {
    std::vector<std::string> astr;
    for (INDEX i = 0; i < anmp.Count(); i++) {
      const COrvantaMessage2 *pnm = nmh.GetMessage(anmp[i].nmp_ntTheme, anmp[i].nmp_iMessageIndex);
      astr.push_back(pnm != nullptr ? pnm->nm_nmdMessage->nmd_ptrText->tr_str.ConstData() : "");
    }
    return astr;
  }
};

TEST_F(OrvantaMessageSources, TheLevelsMessagesComeLastListedFirstAndUnread) {
  WriteInfo(nmhFuzzInfoText({"NAME=\"Level\"", "ORVANTA=" NMH_FUZZ_MESSAGES "Strategy.rsc",
                             "ORVANTA=" NMH_FUZZ_MESSAGES "Hint.rsc", "ORVANTA=" NMH_FUZZ_MESSAGES "Enemy.rsc"}));
  COrvantaMessageHolder nmh;
  COrvantaMessagePaths anmp;
  nmh.AddLevelMessages(NMH_FUZZ_LEVEL, anmp);
  EXPECT_EQ(TextsOf(nmh, anmp),
            (std::vector<std::string>{"Enemy\nIt bites.", "Hint\nUse the switch.", "Strategy\nKeep moving."}));
  // The level message path is the first listed one's: the array's last.
  ASSERT_EQ(anmp.Count(), 3);
  EXPECT_EQ(anmp[2].nmp_ntTheme, NT_STRATEGY);
  EXPECT_EQ(anmp[2].nmp_iMessageIndex, 0);
  EXPECT_EQ(anmp[0].nmp_ntTheme, NT_ENEMIES);
  for (INDEX i = 0; i < anmp.Count(); i++) EXPECT_FALSE(nmh.GetMessage(anmp[i].nmp_ntTheme, anmp[i].nmp_iMessageIndex)->nm_bRead);
  // A message held already (read) gives its path again and stays read.
  nmh.GetMessage(NT_HINTS, 0)->nm_bRead = TRUE;
  COrvantaMessagePaths anmpAgain;
  nmh.AddLevelMessages(NMH_FUZZ_LEVEL, anmpAgain);
  EXPECT_EQ(TextsOf(nmh, anmpAgain), TextsOf(nmh, anmp));
  EXPECT_TRUE(nmh.GetMessage(NT_HINTS, 0)->nm_bRead);
  EXPECT_EQ(nmh.nmh_iMessageCreateAge, 4);
}

TEST_F(OrvantaMessageSources, EveryFuzzSeedGivesItsPaths) {
  for (const SLevelMessagesSeed &lms : nmhLevelMessagesSeedCases()) {
    CLogLines ll(LL_ERROR | LL_WARNING);
    const INDEX ctPaths =
      nmhFuzzLevelMessages(reinterpret_cast<const uint8_t *>(lms.lms_strBytes.data()), lms.lms_strBytes.size(), FALSE);
    EXPECT_EQ(ctPaths, lms.lms_ctPaths) << lms.lms_strName;
    // Empty, missing and unsafe names are skipped quietly; a message
    // without text is refused once per reading.
    const size_t ctRefused = lms.lms_strName == "no-text" ? 2 : 0;
    EXPECT_EQ(ll.Count(LL_ERROR, "Invalid orvanta message received!\n"), ctRefused) << lms.lms_strName;
    EXPECT_EQ(ll.Lines().size(), ctRefused) << lms.lms_strName;
  }
}

TEST_F(OrvantaMessageSources, ALevelWithoutItsInfoFileOrAWorldThatIsNoneGivesNothing) {
  CLogLines ll(LL_ERROR | LL_WARNING);
  COrvantaMessageHolder nmh;
  COrvantaMessagePaths anmp;
  for (const char *strWorld : {"", FUZZ_FOLDER "Other.wld", "../" FUZZ_FOLDER "Level.wld"}) {
    nmh.AddLevelMessages(strWorld, anmp);
    EXPECT_EQ(anmp.Count(), 0) << strWorld;
  }
  EXPECT_TRUE(ll.Lines().empty());
  // Any other name is a saved game's; one that cannot be read is reported
  // and gives nothing.
  nmh.AddLevelMessages(FUZZ_FOLDER "Missing.sav", anmp);
  EXPECT_EQ(anmp.Count(), 0);
  EXPECT_EQ(ll.Lines().size(), 1u);
  EXPECT_EQ(nmh.nmh_iMessageCreateAge, 1);
}

TEST_F(OrvantaMessageSources, TheStartMessageIsAddedOnceAndTheCheatAddsEveryMessageRead) {
  COrvantaMessageHolder nmh;
  COrvantaMessagePaths anmp;
  // Content without a start message has none.
  nmh.AddStartMessage(FALSE, anmp);
  EXPECT_EQ(anmp.Count(), 0);
  // The cheat: every message file of the folder, read.
  CFileTestRoot ftr;
  const std::string strBytes = nmhMessageFileBytes(NMH_START_MESSAGE_FILE, NMC_STRATEGY, "Welcome\nStart here.");
  ftr.Write(NMH_START_MESSAGE_FILE, strBytes);
  const std::string strHint = nmhMessageFileBytes(NMH_MESSAGES_FOLDER "Hints/Door.rsc", NMC_HINT, "Door\nOpen it.");
  ftr.Write(NMH_MESSAGES_FOLDER "Hints/Door.rsc", strHint);
  ftr.Write(NMH_MESSAGES_FOLDER "Notes.txt", "not a message");
  oms_ncc.Add(NMH_START_MESSAGE_FILE, strBytes);
  oms_ncc.Add(NMH_MESSAGES_FOLDER "Hints/Door.rsc", strHint);
  nmh.AddStartMessage(TRUE, anmp);
  ASSERT_EQ(anmp.Count(), 1);
  EXPECT_TRUE(nmh.GetMessage(anmp[0].nmp_ntTheme, anmp[0].nmp_iMessageIndex)->nm_bRead);
  nmh.AddStartMessage(FALSE, anmp);
  EXPECT_EQ(anmp.Count(), 1);
  nmh.AddAllMessages();
  EXPECT_EQ(nmh.nmh_antThemes[NT_STRATEGY].nt_anmMessages.Count(), 1);
  ASSERT_EQ(nmh.nmh_antThemes[NT_HINTS].nt_anmMessages.Count(), 1);
  EXPECT_TRUE(nmh.GetMessage(NT_HINTS, 0)->nm_bRead);
  EXPECT_STREQ(nmh.GetMessage(NT_HINTS, 0)->nm_nmdMessage->nmd_ptrText->tr_str, "Door\nOpen it.");
  nmh.Clear();
  nmhFuzzForget(FALSE);
}

}  // namespace
