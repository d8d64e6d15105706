// The assistant browser: its tabs, what it opens on, reading on, the copy
// it keeps at the end of the game, the locked statistics page, leaving and
// closing.

#include "Game/Tests/Menus/Screens/Assistant/BrowserSupport.h"
#include "Engine/Core/Translation/Translation.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Input/Controllers/PlayerController.h"
#include "Debug/TestBot/AutoTestBot.h"

using namespace orvt;

namespace {

// Plays the assistant browser in the test game: messages go into the game's holder, the screen
// opens with or without parameters, and events, timed frames or direct calls drive it. The tests
// then look at the selected theme, read marks, tab captions, buttons and focus. Time matters,
// because the browser picks its first page once its panels have slid in, unless it was given a
// message to open on. Tests that open the browser more than once close and delete the old screen
// first, and settings changed in the shared game are put back at the end.
class OrvantaBrowser : public BrowserFixture {};

// A test bot that only runs.
class COrvtRunningBot : public CAutoTestBotEntity {
public:
  // The flag is set here because OnStart is empty, so the bot counts as running without having
  // been started.
  COrvtRunningBot() { atb_bRunning = TRUE; }
  void SetPlayerBrain(CPlayerBrainEntity *) override {}

protected:
  void OnStart(void) override {}
  void OnStop(void) override {}
};

// Comparing the whole vector checks order and number together. A theme without a tab has no
// button, so FindThemeButton gives null for it.
TEST_F(OrvantaBrowser, TheTabsAreTheFiveThemesWithMessagesOrStatisticsInOrder) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_NE(bf_pms->ms_plwThemes, nullptr);
  std::vector<std::string> astrTabs;
  for (INDEX i = 0; i < bf_pms->ms_plwThemes->wid_cwidWidgets.Count(); i++) {
    astrTabs.push_back(bf_pms->ms_plwThemes->wid_cwidWidgets[i]->wid_idIdentifier.GetName());
  }
  EXPECT_EQ(astrTabs, (std::vector<std::string>{"Strategy", "Hints", "Enemies", "Weapons", "Statistics"}));
  EXPECT_EQ(bf_pms->ms_antThemes.Count(), 5);
  EXPECT_EQ(bf_pms->FindThemeButton(NT_MAP), nullptr);
  EXPECT_EQ(bf_pms->FindThemeButton(NT_EXIT), nullptr);
}

// The held message is already read, so there is nothing to open on. Both cases end on the
// statistics page; the game info entity decides just whether its tab is enabled.
TEST_F(OrvantaBrowser, WithNothingUnreadItOpensOnTheStatisticsOnceSlidIn) {
  const struct {
    const char *strCase;
    BOOL bGameInfo;
  } aCases[] = {{"statistics", TRUE}, {"no statistics", FALSE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    gi_pwie->en_henGameInfoEntity = c.bGameInfo ? gi_pgie : nullptr;
    Hold(NewMessage(NMC_HINT, "Read\nAlready"), TRUE);
    ASSERT_NE(Open(), nullptr);
    Frame();
    // These two waits bracket the end of the slide: 0.4 s after the first frame no theme is
    // selected yet, at 0.6 s one is.
    Frame(0.4);
    EXPECT_EQ(bf_pms->GetSelectedTheme(), NT_NONE);
    Frame(0.2);
    EXPECT_EQ(bf_pms->GetSelectedTheme(), NT_STATISTICS);
    EXPECT_EQ(bf_pms->FindThemeButton(NT_STATISTICS)->IsEnabled(), c.bGameInfo);
    // Its own button waits while the page is open.
    EXPECT_FALSE(ButtonEnabled(1));
    EXPECT_STREQ(ShownTitle(), "STATISTICS");
    menCloseAllScreens();
    menDeleteClosedScreens();
    // Empties the holder, or the next case would start with this case's message as well.
    Holder().Reset();
  }
  // The last case leaves the handle null, so it is put back before the fixture tears down.
  gi_pwie->en_henGameInfoEntity = gi_pgie;
}

TEST_F(OrvantaBrowser, ItOpensOnTheNewestUnreadMessageAndSpaceReadsOnUntilItLeaves) {
  // The text up to the line break becomes the title and the rest the body: "Weapon\nSecond" shows
  // the title "Weapon" with "Second" as its first source line.
  const OrvantaMessagePath nmpHint = Hold(NewMessage(NMC_HINT, "Hint\nFirst"));
  const OrvantaMessagePath nmpWeapon = Hold(NewMessage(NMC_WEAPON, "Weapon\nSecond"));
  ASSERT_NE(Open(), nullptr);
  SlideIn();
  EXPECT_EQ(bf_pms->GetSelectedTheme(), NT_WEAPONS);
  EXPECT_STREQ(ShownTitle(), "Weapon");
  EXPECT_STREQ(bf_pms->ms_ptwMessageText->GetSourceLines()[0], "Second");
  EXPECT_TRUE(IsRead(nmpWeapon));
  EXPECT_FALSE(IsRead(nmpHint));
  EXPECT_STREQ(ButtonCaption(2, MEN_INPUT_MODE_KEYBOARD), "Read Next");

  // The weapon message was held last and so was read on opening; space now goes back to the older
  // hint, changing the theme on the way.
  EXPECT_TRUE(bf_pms->DispatchEvent(MC_SPACE, 0));
  EXPECT_EQ(bf_pms->GetSelectedTheme(), NT_HINTS);
  EXPECT_STREQ(ShownTitle(), "Hint");
  EXPECT_TRUE(IsRead(nmpHint));
  EXPECT_EQ(bf_pms->GetFocusedWidget(), bf_pms->ms_hwidMarkedMessage.Get());
  // Nothing left to read: the button goes and the next space leaves.
  EXPECT_FALSE(ButtonShown(2));
  EXPECT_FALSE(bf_pms->ms_bExitOrvanta);
  EXPECT_TRUE(bf_pms->DispatchEvent(MC_SPACE, 0));
  EXPECT_TRUE(bf_pms->ms_bExitOrvanta);
}

TEST_F(OrvantaBrowser, SelectingAMessageReadsItAtOnceAndSelectingItAgainChangesNothing) {
  const OrvantaMessagePath nmpFirst = Hold(NewMessage(NMC_HINT, "First\nOne"));
  const OrvantaMessagePath nmpSecond = Hold(NewMessage(NMC_HINT, "Second\nTwo"));
  // A message of another theme, to show that the unread counts are kept per theme: reading hints
  // must not touch "Strategy (1)".
  Hold(NewMessage(NMC_STRATEGY, "Plan\nThree"));
  ASSERT_NE(Open(), nullptr);
  EXPECT_STREQ(Caption(NT_HINTS), "Hints (2)");
  EXPECT_STREQ(Caption(NT_STRATEGY), "Strategy (1)");
  EXPECT_STREQ(Caption(NT_WEAPONS), "Weapons");
  ASSERT_TRUE(bf_pms->SelectTheme(NT_HINTS, FALSE));
  // Selecting the theme that is already open returns FALSE.
  EXPECT_FALSE(bf_pms->SelectTheme(NT_HINTS, FALSE));
  bf_pms->SelectMessage(orvPathMessage(nmpFirst), FALSE, FALSE);
  EXPECT_TRUE(IsRead(nmpFirst));
  EXPECT_STREQ(Caption(NT_HINTS), "Hints (1)");
  EXPECT_EQ(Holder().GetLastViewed(NT_HINTS), orvPathMessage(nmpFirst));
  // Keeps the first message's entry, because the mark moves to another widget once the second
  // message is selected.
  CLabelWidget *plwEntry = dynamic_cast<CLabelWidget *>(bf_pms->ms_hwidMarkedMessage.Get());
  ASSERT_NE(plwEntry, nullptr);
  EXPECT_EQ(plwEntry->wid_mtxtText.mtxt_idFontTemplate, IDENT(ORV_STYLE_SELECTED));
  // The count goes from 2 to 1 at the first reading and must stay there: a message already read is
  // not counted down again.
  bf_pms->SelectMessage(orvPathMessage(nmpFirst), FALSE, FALSE);
  EXPECT_STREQ(Caption(NT_HINTS), "Hints (1)");
  EXPECT_STREQ(ShownTitle(), "First");
  EXPECT_FALSE(IsRead(nmpSecond));
  // The entry left behind shows as read.
  bf_pms->SelectMessage(orvPathMessage(nmpSecond), FALSE, FALSE);
  EXPECT_EQ(plwEntry->wid_mtxtText.mtxt_idFontTemplate, IDENT(MEN_ORVANTA_ROW_READ));
  EXPECT_STREQ(Caption(NT_HINTS), "Hints");
}

TEST_F(OrvantaBrowser, AtTheEndOfTheGameItReadsACopyAndLeavesOnlyWhenTheGameLetsIt) {
  const OrvantaMessagePath nmp = Hold(NewMessage(NMC_ENEMY, "Foe\nBeware"));
  // Raised by hand so that the check after the loop can tell whether any of the four screens
  // lowered it in the game's own holder.
  Holder().nmh_bNewMessages = TRUE;
  const struct {
    INDEX iStopMode;
    BOOL bLeaves;
  } aCases[] = {{PSM_NONE, TRUE}, {PSM_ATTIME, FALSE}, {PSM_NOMENUS, TRUE}, {PSM_STOPPING, FALSE}};
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.iStopMode);
    ecf_game.pi_iStopMode = c.iStopMode;
    ASSERT_NE(Open({{"MenuParam.DesiredTheme", "Statistics"}, {"MenuParam.LockToStats", "TRUE"},
                    {"MenuParam.EndOfGame", "TRUE"}}),
              nullptr);
    SlideIn();
    EXPECT_STREQ(bf_pms->ms_plwTitle->wid_mtxtText.GetDisplayText(), "Game Completed");
    EXPECT_EQ(bf_pms->GetSelectedTheme(), NT_STATISTICS);
    // Under the lock, OK just lifts the lock; the other tabs can be selected from then on.
    EXPECT_TRUE(bf_pms->DispatchEvent(MC_OK, 0));
    EXPECT_FALSE(bf_pms->ms_bLockToStats);
    ASSERT_TRUE(bf_pms->SelectTheme(NT_ENEMIES, FALSE));
    bf_pms->SelectMessage(0, FALSE, FALSE);
    // The read mark lands in the screen's holder, while the same message in the game's holder
    // stays unread. That is why one held message serves all four cases.
    EXPECT_TRUE(orvMessageAt(*bf_pms->GetMessageHolder(), NT_ENEMIES, 0)->nm_bRead);
    EXPECT_FALSE(IsRead(nmp));
    bf_pms->DispatchEvent(MC_BACK, 0);
    EXPECT_EQ(bf_pms->ms_bExitOrvanta, c.bLeaves);
    // The game's mode may change while the page is open.
    ecf_game.pi_iStopMode = PSM_NOMENUS;
    // The screen looks at the stop mode again in its frame, so exit becomes enabled even in the
    // cases where leaving was just refused.
    Frame();
    EXPECT_TRUE(bf_pms->ms_bIsExitEnabled);
    menCloseAllScreens();
    menDeleteClosedScreens();
  }
  // The game's holder was never the one shown.
  EXPECT_TRUE(Holder().nmh_bNewMessages);
  ecf_game.pi_iStopMode = PSM_NONE;
}

TEST_F(OrvantaBrowser, BackIsIgnoredWhileSlidingInAndTheLockedPageWaitsForOk) {
  ASSERT_NE(Open({{"MenuParam.LockToStats", "TRUE"}}), nullptr);
  // Held after the screen was opened, so this also shows that an open browser finds messages that
  // arrive later.
  Hold(NewMessage(NMC_HINT, "Later\nText"));
  Frame();
  Frame(0.3);
  // The slide is still running at 0.3 s. The event counts as handled although nothing happens, so
  // the result of DispatchEvent does not tell whether the screen is leaving.
  EXPECT_TRUE(bf_pms->DispatchEvent(MC_BACK, 0));
  EXPECT_FALSE(bf_pms->ms_bExitOrvanta);
  Frame(0.3);
  EXPECT_EQ(bf_pms->GetSelectedTheme(), NT_STATISTICS);
  EXPECT_STREQ(bf_pms->ms_plwTitle->wid_mtxtText.GetDisplayText(), "Level Completed");
  EXPECT_STREQ(ButtonCaption(3, MEN_INPUT_MODE_GAMEPAD), "Continue");
  EXPECT_FALSE(bf_pms->FindThemeButton(NT_HINTS)->IsEnabled());
  // Locked, space reads nothing.
  EXPECT_TRUE(bf_pms->DispatchEvent(MC_SPACE, 0));
  EXPECT_EQ(bf_pms->GetSelectedTheme(), NT_STATISTICS);
  EXPECT_FALSE(ButtonEnabled(2));
  // OK opens the tabs, and the page leaves the way it came in.
  EXPECT_TRUE(bf_pms->DispatchEvent(MC_OK, 0));
  EXPECT_FALSE(bf_pms->ms_bLockToStats);
  EXPECT_FALSE(bf_pms->ms_bExitOrvanta);
  EXPECT_TRUE(bf_pms->FindThemeButton(NT_HINTS)->IsEnabled());
  EXPECT_STREQ(ButtonCaption(3, MEN_INPUT_MODE_GAMEPAD), "Exit");
  EXPECT_TRUE(ButtonEnabled(2));
  EXPECT_TRUE(bf_pms->DispatchEvent(MC_SPACE, 0));
  EXPECT_EQ(bf_pms->GetSelectedTheme(), NT_HINTS);
  // Nothing unread any more: "Read Next" goes.
  EXPECT_FALSE(ButtonShown(2));
  EXPECT_TRUE(bf_pms->DispatchEvent(MC_BACK, 0));
  EXPECT_TRUE(bf_pms->ms_bExitOrvanta);
}

// The caption is "Continue" in both cases, so the flashing state is what tells them apart. It is
// checked right after opening, without a frame.
TEST_F(OrvantaBrowser, TheContinueButtonFlashesOnlyOutsideTheLock) {
  const struct {
    const char *strLock;
    BOOL bFlashing;
  } aCases[] = {{"TRUE", FALSE}, {"FALSE", TRUE}};
  for (const auto &c : aCases) {
    ASSERT_NE(Open({{"MenuParam.LockToStats", c.strLock}, {"MenuParam.ContinueButton", "TRUE"}}), nullptr);
    EXPECT_STREQ(ButtonCaption(3, MEN_INPUT_MODE_MOUSE), "Continue");
    EXPECT_EQ((bf_pms->ms_abhButtonBar->GetButton(3)->wid_wsStates & WS_FLASHING) != 0, c.bFlashing) << c.strLock;
    menCloseAllScreens();
    menDeleteClosedScreens();
  }
}

TEST_F(OrvantaBrowser, ClosingEndsTheNewMessagesNotice) {
  Hold(NewMessage(NMC_STRATEGY, "Plan\nText"));
  // Holding an unread message raises the notice by itself; without this check the test could pass
  // with a flag that was never set.
  ASSERT_TRUE(Holder().nmh_bNewMessages);
  ASSERT_NE(Open(), nullptr);
  SlideIn();
  bf_pms->Close(0);
  EXPECT_FALSE(Holder().nmh_bNewMessages);
}

TEST_F(OrvantaBrowser, TheButtonsStatisticsReadNextAndExitDoWhatTheySay) {
  Hold(NewMessage(NMC_HINT, "Hint\nText"));
  Hold(NewMessage(NMC_WEAPON, "Gun\nText"));
  ASSERT_NE(Open(), nullptr);
  SlideIn();
  ASSERT_EQ(bf_pms->GetSelectedTheme(), NT_WEAPONS);
  EXPECT_TRUE(ButtonEnabled(1));
  // F2 and F3 press the buttons, which call the screen's handlers by name.
  EXPECT_TRUE(bf_pms->DispatchEvent(MC_F2, 0));
  EXPECT_EQ(bf_pms->GetSelectedTheme(), NT_STATISTICS);
  EXPECT_FALSE(ButtonEnabled(1));
  // Opening already read the weapon message, so the hint is the one left for "Read Next".
  EXPECT_TRUE(bf_pms->DispatchEvent(MC_F3, 0));
  EXPECT_EQ(bf_pms->GetSelectedTheme(), NT_HINTS);
  // Leaving the statistics lets their button work again.
  EXPECT_TRUE(ButtonEnabled(1));
  EXPECT_EQ(bf_pms->ms_iStatisticsLock, 0);
  bf_pms->Aux2_OnClick();
  EXPECT_TRUE(bf_pms->ms_bExitOrvanta);
}

TEST_F(OrvantaBrowser, TheArrowsMoveAmongTabsMessagesAndTitle) {
  // Both hints are held as read, so the browser opens on the statistics and the test picks the
  // theme itself.
  Hold(NewMessage(NMC_HINT, "One\nText"), TRUE);
  Hold(NewMessage(NMC_HINT, "Two\nText"), TRUE);
  ASSERT_NE(Open(), nullptr);
  SlideIn();
  ASSERT_TRUE(bf_pms->SelectTheme(NT_HINTS, TRUE));
  CWidget *pwidTab = bf_pms->FindThemeButton(NT_HINTS);
  bf_pms->SetFocusedWidget(pwidTab, FALSE);
  // Right from a tab goes to the message last viewed in that theme. Index 1 is used because
  // landing on it cannot be mistaken for simply taking the first entry.
  Holder().SetLastViewed(NT_HINTS, 1);
  EXPECT_TRUE(bf_pms->DispatchEvent(MC_RIGHT, 0));
  EXPECT_EQ(bf_pms->GetSelectedMessageIndex(), 1);
  EXPECT_EQ(bf_pms->GetFocusedWidget(), bf_pms->ms_hwidMarkedMessage.Get());
  EXPECT_TRUE(bf_pms->DispatchEvent(MC_RIGHT, 0));
  EXPECT_EQ(bf_pms->GetFocusedWidget(), bf_pms->ms_plwMessageTitle);
  // The title goes nowhere further right; left goes back to the message.
  EXPECT_TRUE(bf_pms->DispatchEvent(MC_RIGHT, 0));
  EXPECT_EQ(bf_pms->GetFocusedWidget(), bf_pms->ms_plwMessageTitle);
  EXPECT_TRUE(bf_pms->DispatchEvent(MC_LEFT, 0));
  EXPECT_EQ(bf_pms->GetSelectedMessageIndex(), 1);
  EXPECT_EQ(bf_pms->GetFocusedWidget(), bf_pms->ms_hwidMarkedMessage.Get());
  EXPECT_TRUE(bf_pms->DispatchEvent(MC_LEFT, 0));
  EXPECT_EQ(bf_pms->GetFocusedWidget(), pwidTab);
  // The tab is the left end of the row: another left is handled but the focus stays.
  EXPECT_TRUE(bf_pms->DispatchEvent(MC_LEFT, 0));
  EXPECT_EQ(bf_pms->GetFocusedWidget(), pwidTab);
  // On the statistics the title is next to the tab.
  ASSERT_TRUE(bf_pms->SelectTheme(NT_STATISTICS, TRUE));
  bf_pms->SetFocusedWidget(bf_pms->FindThemeButton(NT_STATISTICS), FALSE);
  EXPECT_TRUE(bf_pms->DispatchEvent(MC_RIGHT, 0));
  EXPECT_EQ(bf_pms->GetFocusedWidget(), bf_pms->ms_plwMessageTitle);
  EXPECT_TRUE(bf_pms->DispatchEvent(MC_LEFT, 0));
  EXPECT_EQ(bf_pms->GetFocusedWidget(), bf_pms->FindThemeButton(NT_STATISTICS));
}

TEST_F(OrvantaBrowser, AMessageToOpenOnIsOpenedOnceAndTheStartAndLevelMessagesOnce) {
  Ptr<COrvantaMessageData> pnmdOpen = NewMessage(NMC_ENEMY, "Open\nMe");
  Hold(NewMessage(NMC_HINT, "Newer\nOne"));
  // Held between two others, so it is neither the newest nor the oldest. Opening on it can come
  // just from the parameter, since the newest unread message is the weapon one.
  const OrvantaMessagePath nmpOpen = Hold(pnmdOpen);
  Hold(NewMessage(NMC_WEAPON, "Newest\nOne"));
  CMenuParamHolder mph;
  mph.SetNamedValue("MenuParam.OpenMessage", CVariant::FromResourcePointer(pnmdOpen.Get()));
  ASSERT_NE(OpenWith(mph), nullptr);
  Frame();
  EXPECT_EQ(bf_pms->GetSelectedTheme(), NT_ENEMIES);
  EXPECT_TRUE(IsRead(nmpOpen));
  // The request is cleared once used. Otherwise it could be followed again; the slide's end must
  // also not jump to the newer unread messages.
  EXPECT_EQ(bf_pms->ms_pnmdOpenMessage.Get(), nullptr);
  SlideIn();
  EXPECT_EQ(bf_pms->GetSelectedTheme(), NT_ENEMIES);
  menCloseAllScreens();
  menDeleteClosedScreens();
  // The level's message is opened on once.
  Holder().nmh_nmpLevelMessage = Hold(NewMessage(NMC_STRATEGY, "Level\nMessage"));
  // The default message is switched off so that the level's message is the one asked for.
  Holder().nmh_bShowDefaultMessage = FALSE;
  Holder().nmh_bShowLevelMessage = TRUE;
  ASSERT_NE(Open(), nullptr);
  // Asks for the automatic choice in the next frame, without waiting for the panels to slide in.
  bf_pms->ms_bAutoSelectMessage = TRUE;
  Frame();
  EXPECT_EQ(bf_pms->GetSelectedTheme(), NT_STRATEGY);
  EXPECT_FALSE(Holder().nmh_bShowLevelMessage);
}

TEST_F(OrvantaBrowser, WhileTheTestBotRunsTheBrowserUnlocksReadsOnAndLeavesASecondApart) {
  CPlayerController *ppc = new CPlayerController;
  ppc->plc_penBot = new COrvtRunningBot;
  ecf_game.pi_picController = ppc;
  const OrvantaMessagePath nmpHint = Hold(NewMessage(NMC_HINT, "Hint\nFirst"));
  const OrvantaMessagePath nmpWeapon = Hold(NewMessage(NMC_WEAPON, "Gun\nSecond"));
  ASSERT_NE(Open({{"MenuParam.LockToStats", "TRUE"}}), nullptr);
  SlideIn();
  // The waits lie on both sides of each deadline. The lock holds at 0.4 s after the slide and is
  // gone at 0.6 s; from there 0.5 s is too short for the next step and 1.1 s is enough. The steps
  // are the weapon message, the hint, then leaving.
  Frame(0.4);
  EXPECT_TRUE(bf_pms->ms_bLockToStats);
  Frame(0.2);
  EXPECT_FALSE(bf_pms->ms_bLockToStats);
  Frame(0.5);
  EXPECT_FALSE(IsRead(nmpWeapon));
  Frame(0.6);
  EXPECT_TRUE(IsRead(nmpWeapon));
  EXPECT_FALSE(IsRead(nmpHint));
  Frame(1.1);
  EXPECT_TRUE(IsRead(nmpHint));
  EXPECT_FALSE(bf_pms->ms_bExitOrvanta);
  Frame(1.1);
  EXPECT_TRUE(bf_pms->ms_bExitOrvanta);
  menCloseAllScreens();
  menDeleteClosedScreens();
  // The game must let go of the controller before it is deleted, or it would keep a pointer to
  // freed memory.
  ecf_game.pi_picController = nullptr;
  delete ppc;
}

}  // namespace
