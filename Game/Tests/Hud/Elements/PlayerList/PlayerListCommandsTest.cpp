// The player list's commands while its table shows: moving the selection
// round the rows both ways, where it starts and where it goes when its
// player leaves, muting and unmuting, the platform's player card, and what
// the closed list and a list without rows leave alone.
#include "Game/Tests/Hud/Elements/PlayerList/PlayerListSupport.h"
#include "Engine/Base/Log/CodeGuard.h"
#include <gtest/gtest.h>

namespace {

Time _tmClock{0};
Time ListClock(void) { return _tmClock; }

class PlayerListCommands : public PlayerListFixture {
protected:
  void SetUp(void) override {
    PlayerListFixture::SetUp();
    OpenTable(TRUE);
  }
  void TearDown(void) override {
    timSetRealTimeSource(nullptr);
    PlayerListFixture::TearDown();
  }
  void Leave(INDEX iSlot) {
    auto *pbr = dynamic_cast<CPlayerBrainEntity *>(plf_appup[iSlot]->en_henBrain.Get());
    pbr->en_henPuppet = nullptr;
  }
};

}  // namespace

TEST_F(PlayerListCommands, TheSelectionStartsAtTheLocalPlayerAndWrapsBothWays) {
  const struct {
    INDEX iCommand;
    const char *strSelected;
  } acs[] = {
    // From Bob (the HUD's player) down to Cid, past the last row to Ann,
    // then back before the first to Cid and up to Bob.
    {HC_SLOT_1, "Cid"}, {HC_SLOT_1, "Ann"}, {HC_SLOT_5, "Cid"}, {HC_SLOT_5, "Bob"}, {HC_SLOT_5, "Ann"},
    {HC_SLOT_5, "Cid"},
  };
  for (const auto &c : acs) {
    plf_pple->OnHudCommand(c.iCommand);
    EXPECT_EQ(plf_pple->he_strSelectedID, CString(c.strSelected)) << c.iCommand;
  }
}

TEST_F(PlayerListCommands, TheSelectionTimeIsTheRealTimeOfEachChange) {
  timSetRealTimeSource(ListClock);
  _tmClock = Time{500 * TIM_ONESECOND};
  plf_pple->OnHudCommand(HC_SLOT_1);
  EXPECT_EQ(plf_pple->he_tmSelectionChanged, Time{500 * TIM_ONESECOND});
  // Commands that move nothing keep it.
  _tmClock = Time{501 * TIM_ONESECOND};
  plf_pple->OnHudCommand(HC_COMMAND_1);
  EXPECT_EQ(plf_pple->he_tmSelectionChanged, Time{500 * TIM_ONESECOND});
  plf_pple->OnHudCommand(HC_SLOT_5);
  EXPECT_EQ(plf_pple->he_tmSelectionChanged, Time{501 * TIM_ONESECOND});
}

TEST_F(PlayerListCommands, APlayerWhoLeavesHandsTheSelectionBackToTheLocalPlayer) {
  plf_pple->he_strSelectedID = "Cid";
  Leave(2);
  // Moved on from Bob's row, not from a row that is gone.
  plf_pple->OnHudCommand(HC_SLOT_1);
  EXPECT_EQ(plf_pple->he_strSelectedID, CString("Ann"));
  // Without the local player among the rows, from the first.
  plf_pple->he_strSelectedID = "Nobody";
  Leave(1);
  plf_pple->OnHudCommand(HC_SLOT_5);
  EXPECT_EQ(plf_pple->he_strSelectedID, CString("Ann"));
}

TEST_F(PlayerListCommands, MuteTogglesOnlyOtherPlayersWithAVoice) {
  const struct {
    const char *strCase;
    INDEX iSelected;
    INDEX iVoice;
    std::vector<std::string> astrCalls;
  } acs[] = {
    {"the local player", 1, 1, {}},
    {"a player without voice", 0, 0, {}},
    {"a muted player", 0, 3, {"unmute 0"}},
    {"an idle player", 2, 1, {"mute 2"}},
    {"a talking player", 2, 2, {"mute 2"}},
  };
  const char *const astrNames[3] = {"Ann", "Bob", "Cid"};
  for (const auto &c : acs) {
    plf_le.le_astrCalls.clear();
    plf_le.le_mVoice = {{c.iSelected, c.iVoice}};
    plf_pple->he_strSelectedID = astrNames[c.iSelected];
    plf_pple->OnHudCommand(HC_COMMAND_1);
    EXPECT_EQ(plf_le.le_astrCalls, c.astrCalls) << c.strCase;
  }
}

TEST_F(PlayerListCommands, TheCardOpensForOtherPlayersInAPlatformSessionOnly) {
  const struct {
    const char *strCase;
    BOOL bPlatform;
    const char *strSelected;
    std::vector<std::string> astrCalls;
  } acs[] = {
    {"another player", TRUE, "id-2", {"card id-2"}},
    {"the local player", TRUE, "id-1", {}},
    {"no platform session", FALSE, "Cid", {}},
  };
  for (const auto &c : acs) {
    plf_le.le_astrCalls.clear();
    plf_le.le_bPlatform = c.bPlatform;
    plf_pple->he_strSelectedID = c.strSelected;
    plf_pple->OnHudCommand(HC_COMMAND_2);
    EXPECT_EQ(plf_le.le_astrCalls, c.astrCalls) << c.strCase;
  }
}

TEST_F(PlayerListCommands, TheClosedListAndAListWithoutRowsTakeNoCommand) {
  plf_le.le_mVoice = {{2, 1}};
  plf_pple->he_strSelectedID = "Cid";
  OpenTable(FALSE);
  for (INDEX iCommand : {HC_SLOT_1, HC_SLOT_5, HC_COMMAND_1}) plf_pple->OnHudCommand(iCommand);
  EXPECT_EQ(plf_pple->he_strSelectedID, CString("Cid"));
  EXPECT_TRUE(plf_le.le_astrCalls.empty());
  // Open but empty: the code guard, once, and nothing changes.
  OpenTable(TRUE);
  for (INDEX i = 0; i < 3; i++) Leave(i);
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  plf_pple->OnHudCommand(HC_SLOT_1);
  plf_pple->OnHudCommand(HC_SLOT_1);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(plf_pple->he_strSelectedID, CString("Cid"));
}
