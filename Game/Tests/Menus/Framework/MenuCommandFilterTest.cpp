// The menu command filter: OK held back until the menus are ready, nothing
// at all without a running game, and the hidden sequences watched while
// their key is held: the cheat question (or the cheats off) and the early
// unlock of the menus.
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Tests/Menus/Framework/MenuInputTestSupport.h"
#include "Game/Menus/Framework/Input/MenuCommandFilter.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Input/ProjectInputCvars.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Input/Tests/FakeInputDevices.h"
#include "Engine/Base/Tests/LogLines.h"
#include <string>
#include <vector>

namespace {

constexpr MenuCommand _amcEveryCommand[] = {MC_OK,     MC_BACK,   MC_LEFT,     MC_RIGHT,    MC_UP,      MC_DOWN,
                                            MC_F1,     MC_F2,     MC_F3,       MC_F4,       MC_DELETE,  MC_MODIFIER,
                                            MC_PAGEUP, MC_PAGEDOWN, MC_HOME,   MC_END,      MC_SPACE};

class MenuCommandFilter : public pit::InstanceFixture {
protected:
  mit::CKeptMenuInput mcf_kmi;
  INDEX mcf_iCheatsWas = 0;
  INDEX mcf_bMenusOffWas = 0;

  void SetUp(void) override {
    pit::InstanceFixture::SetUp();
    mcf_iCheatsWas = cht_bEnableCheats;
    mcf_bMenusOffWas = men_bDisableMenuSystem;
    men_bDisableMenuSystem = 0;
    MakeMenuStateCurrent();
    menResetCommandFilter();
  }
  void TearDown(void) override {
    menResetCommandFilter();
    cht_bEnableCheats = mcf_iCheatsWas;
    men_bDisableMenuSystem = mcf_bMenusOffWas;
    pit::InstanceFixture::TearDown();
  }
  // The keyboard mode with the modifier down, as its key press leaves it.
  static void HoldModifier(void) {
    menSetInputMode(MEN_INPUT_MODE_KEYBOARD);
    EXPECT_FALSE(menFilterMenuCommand(MC_MODIFIER));
  }
  // The commands of the sequence from the step on; none of them is
  // swallowed.
  static void Feed(MenuCommandSequence mcs, INDEX iFrom = 0, INDEX iTo = MEN_SEQUENCE_LENGTH) {
    for (INDEX i = iFrom; i < iTo; i++) EXPECT_FALSE(menFilterMenuCommand(men_amcHiddenSequences[mcs][i])) << i;
  }
  static CMSMessageBox *TopBox(void) { return dynamic_cast<CMSMessageBox *>(menGetActiveScreen()); }
};

TEST(MenuCommandFilterWithoutGame, EveryCommandIsSwallowed) {
  ASSERT_EQ(prjGetProjectInstance(), nullptr);
  for (MenuCommand mc : _amcEveryCommand) EXPECT_TRUE(menFilterMenuCommand(mc)) << mc;
  menResetCommandFilter();
}

TEST_F(MenuCommandFilter, BeforeTheMenusAreReadyOnlyOkIsSwallowed) {
  for (BOOL bReady : {FALSE, TRUE}) {
    if_ppi->pi_bStartedUp = bReady;
    for (MenuCommand mc : _amcEveryCommand) {
      EXPECT_EQ(menFilterMenuCommand(mc), mc == MC_OK && !bReady) << mc << " ready " << bReady;
    }
  }
}

TEST_F(MenuCommandFilter, TheCheatSequenceTurnsCheatsOffWithoutAQuestion) {
  if_ppi->pi_bStartedUp = TRUE;
  for (INDEX iLevel : {1, 3}) {
    cht_bEnableCheats = iLevel;
    CLogLines ll(LL_INFO);
    HoldModifier();
    Feed(MCS_CHEATS);
    EXPECT_EQ(cht_bEnableCheats, 0) << iLevel;
    EXPECT_TRUE(ll.Has("cht_bEnableCheats is now 0\n")) << iLevel;
    EXPECT_EQ(TopBox(), nullptr);
  }
  // Twice with cheats off: the question comes again each time.
  CLogLines ll(LL_INFO);
  HoldModifier();
  Feed(MCS_CHEATS, 0, MEN_SEQUENCE_LENGTH - 1);
  EXPECT_EQ(TopBox(), nullptr);
  Feed(MCS_CHEATS, MEN_SEQUENCE_LENGTH - 1);
  CMSMessageBox *pmb = TopBox();
  ASSERT_NE(pmb, nullptr);
  EXPECT_STREQ(pmb->ms_strMenuName.ConstData(), "EnableCheats");
  // No answers No.
  pmb->GetButtonBar()->GetButton(3)->OnCommandPressed(MC_OK, 0);
  EXPECT_EQ(cht_bEnableCheats, 0);
  EXPECT_EQ(TopBox(), nullptr);
  // Yes turns them on.
  Feed(MCS_CHEATS);
  pmb = TopBox();
  ASSERT_NE(pmb, nullptr);
  pmb->GetButtonBar()->GetButton(0)->OnCommandPressed(MC_OK, 0);
  EXPECT_EQ(cht_bEnableCheats, 1);
  EXPECT_TRUE(ll.Has("cht_bEnableCheats is now 1\n"));
  EXPECT_FALSE(ll.Has("cht_bEnableCheats is now 0\n"));
}

TEST_F(MenuCommandFilter, ReleasingTheSequenceKeyMidwayStartsTheSequenceOver) {
  if_ppi->pi_bStartedUp = TRUE;
  cht_bEnableCheats = 1;
  HoldModifier();
  Feed(MCS_CHEATS, 0, 3);
  menReleaseModifier();
  // A command while the key is up: the steps go back to the start.
  EXPECT_FALSE(menFilterMenuCommand(MC_F1));
  HoldModifier();
  Feed(MCS_CHEATS, 3);
  EXPECT_EQ(cht_bEnableCheats, 1);
  // A wrong command in the middle starts it over as well.
  Feed(MCS_CHEATS, 0, 2);
  EXPECT_FALSE(menFilterMenuCommand(MC_F4));
  Feed(MCS_CHEATS, 2);
  EXPECT_EQ(cht_bEnableCheats, 1);
  // Whole, it acts; in the mouse mode the key counts as up.
  Feed(MCS_CHEATS);
  EXPECT_EQ(cht_bEnableCheats, 0);
  cht_bEnableCheats = 1;
  menSetInputMode(MEN_INPUT_MODE_MOUSE);
  Feed(MCS_CHEATS);
  EXPECT_EQ(cht_bEnableCheats, 1);
}

TEST_F(MenuCommandFilter, ShiftAndTheArrowKeysPlayTheSequenceThroughTheKeyRoute) {
  if_ppi->pi_bStartedUp = TRUE;
  ASSERT_NE(menPushScreen("CMenuScreen", nullptr), nullptr);
  // The keys of the arrows and of the left shift.
  const auto KeyOf = [](MenuCommand mc) -> ULONG {
    return mc == MC_UP ? 128 : mc == MC_DOWN ? 129 : mc == MC_LEFT ? 130 : 131;
  };
  const auto PressSequence = [&](INDEX iFrom, INDEX iTo) {
    for (INDEX i = iFrom; i < iTo; i++) menOnKeyPressed(KeyOf(men_amcHiddenSequences[MCS_CHEATS][i]), 0, nullptr);
  };
  cht_bEnableCheats = 1;
  menOnKeyPressed(112, 0, nullptr);
  PressSequence(0, 2);
  // Shift let go and pressed again midway: the sequence starts over.
  menOnKeyReleased(112);
  PressSequence(2, 3);
  menOnKeyPressed(112, 0, nullptr);
  PressSequence(3, MEN_SEQUENCE_LENGTH);
  EXPECT_EQ(cht_bEnableCheats, 1);
  PressSequence(0, MEN_SEQUENCE_LENGTH);
  EXPECT_EQ(cht_bEnableCheats, 0);
  menOnKeyReleased(112);
}

TEST_F(MenuCommandFilter, OnAPadTheRightTriggerIsTheSequenceKey) {
  fid::CFakeDeviceSet fds;
  if_ppi->pi_bStartedUp = TRUE;
  cht_bEnableCheats = 2;
  menSetInputMode(MEN_INPUT_MODE_GAMEPAD);
  // The modifier does not count on a pad.
  EXPECT_FALSE(menFilterMenuCommand(MC_MODIFIER));
  Feed(MCS_CHEATS);
  EXPECT_EQ(cht_bEnableCheats, 2);
  fds.fds_pad.Set("RightTrigger", 0.25f);
  Feed(MCS_CHEATS, 0, 2);
  fds.fds_pad.Set("RightTrigger", 0.0f);
  Feed(MCS_CHEATS, 2, 3);
  fds.fds_pad.Set("RightTrigger", 1.0f);
  Feed(MCS_CHEATS, 3);
  EXPECT_EQ(cht_bEnableCheats, 2);
  Feed(MCS_CHEATS);
  EXPECT_EQ(cht_bEnableCheats, 0);
}

TEST_F(MenuCommandFilter, AnUnlockSequenceLetsOkThroughBeforeTheMenusAreReady) {
  for (MenuCommandSequence mcs : {MCS_UNLOCK_A, MCS_UNLOCK_B}) {
    if_ppi->pi_bStartedUp = FALSE;
    CLogLines ll(LL_INFO);
    HoldModifier();
    EXPECT_TRUE(menFilterMenuCommand(MC_OK));
    Feed(mcs, 0, MEN_SEQUENCE_LENGTH - 1);
    EXPECT_FALSE(if_ppi->pi_bStartedUp);
    Feed(mcs, MEN_SEQUENCE_LENGTH - 1);
    EXPECT_TRUE(if_ppi->pi_bStartedUp) << mcs;
    EXPECT_TRUE(ll.Has("Menu system is now unlocked.\n")) << mcs;
    EXPECT_FALSE(menFilterMenuCommand(MC_OK));
    menReleaseModifier();
  }
  // Once ready, a sequence unlocks nothing more.
  CLogLines ll(LL_INFO);
  HoldModifier();
  Feed(MCS_UNLOCK_A);
  EXPECT_FALSE(ll.Has("Menu system is now unlocked.\n"));
}

TEST_F(MenuCommandFilter, TheSequencesAreFiveArrowsEachAndEachIsItsOwn) {
  for (INDEX i = 0; i < MCS_COUNT; i++) {
    for (INDEX j = 0; j < MEN_SEQUENCE_LENGTH; j++) {
      const MenuCommand mc = men_amcHiddenSequences[i][j];
      EXPECT_TRUE(mc == MC_LEFT || mc == MC_RIGHT || mc == MC_UP || mc == MC_DOWN) << i << " " << j;
    }
    for (INDEX k = 0; k < MCS_COUNT; k++) {
      if (k == i) continue;
      EXPECT_NE(std::vector<MenuCommand>(men_amcHiddenSequences[i], men_amcHiddenSequences[i] + MEN_SEQUENCE_LENGTH),
                std::vector<MenuCommand>(men_amcHiddenSequences[k], men_amcHiddenSequences[k] + MEN_SEQUENCE_LENGTH));
    }
  }
}

}  // namespace
