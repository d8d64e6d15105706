// The help pages as a player goes through them: captions that name the
// player's keys and follow a change to the game pad within a frame, Continue
// from page to page, Return on the last page closing all four, and the last
// page opened alone, which only Back closes.
#include "Game/Tests/Menus/Screens/Options/OptionScreensFixture.h"
#include "Game/Menus/Screens/Help/HelpPages.h"
#include "Game/Menus/Framework/Input/MenuInput.h"
#include "Game/Menus/Widgets/Images/ImageWidget.h"
#include "Game/Menus/Widgets/Text/TextWidget.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include <string>
#include <vector>

namespace {

// Fixture for tests that open help pages, switch the input device and run menu frames by hand.
// Each test starts in keyboard mode, so the captions first name keys.
class HelpScreens : public OptionScreensFixture {
protected:
  // The input mode belongs to the screen stack, which outlives the test, so TearDown writes the
  // old one back.
  IDENT hs_idModeWas;

  void SetUp(void) override {
    OptionScreensFixture::SetUp();
    hs_idModeWas = menGetScreenStack().mss_idInputMode;
    menSetInputMode(MEN_INPUT_MODE_KEYBOARD);
  }
  void TearDown(void) override {
    menGetScreenStack().mss_idInputMode = hs_idModeWas;
    OptionScreensFixture::TearDown();
  }
  static std::string Caption(CHelpCaptions &hc, INDEX i) {
    return hc.hc_aptwCaptions[i] != nullptr ? hc.hc_aptwCaptions[i]->GetDisplayText().ConstData() : "<none>";
  }
  // Each page class has its own captions member, so the casts are tried one after the other. The
  // pointer leads into the page and is good only while the page lives; any other screen gives
  // null.
  static CHelpCaptions *CaptionsOf(CMenuScreen *pms) {
    if (auto *pms1 = dynamic_cast<CMSHelp *>(pms)) return &pms1->ms_hcCaptions;
    if (auto *pms2 = dynamic_cast<CMSHelp2 *>(pms)) return &pms2->ms_hcCaptions;
    if (auto *pms3 = dynamic_cast<CMSHelp3 *>(pms)) return &pms3->ms_hcCaptions;
    if (auto *pms4 = dynamic_cast<CMSHelp4 *>(pms)) return &pms4->ms_hcCaptions;
    return nullptr;
  }
  // One frame of the menu state.
  void Frame(void) { if_ppi->pi_jsqStates.ProcessFrame(); }
  // Counts pwid itself and everything below it. The test is a plain function pointer, so a lambda
  // passed here cannot capture anything.
  static INDEX CountOf(const CWidget *pwid, BOOL (*pfIs)(const CWidget *)) {
    INDEX ct = pfIs(pwid) ? 1 : 0;
    for (INDEX i = 0; i < pwid->wid_cwidWidgets.Count(); i++) ct += CountOf(pwid->wid_cwidWidgets[i], pfIs);
    return ct;
  }
};

TEST_F(HelpScreens, CaptionsNameThePlayersKeysAndFollowTheGamePadWithinOneFrame) {
  struct SCase {
    const char *c_strClass;
    INDEX c_iCaption;
    const char *c_strKeyboard, *c_strGamepad;
  } acase[] = {
    {"CMSHelp2", 1, "Save (F6) regularly so you don't lose much progress when you die.",
     "Save (ButtonY) regularly so you don't lose much progress when you die."},
    {"CMSHelp2", 2, "Use (E) switches and levers to unlock doors and passages.",
     "Use (ButtonA) switches and levers to unlock doors and passages."},
    {"CMSHelp3", 1, "Consult Orvanta (Mouse Button 3) for strategic guidance and info.",
     "Consult Orvanta (ButtonB) for strategic guidance and info."},
  };
  for (const SCase &c : acase) {
    // The mode is set before the page opens because the first caption is checked without a frame
    // in between.
    menSetInputMode(MEN_INPUT_MODE_KEYBOARD);
    CMenuScreen *pms = Open<CMenuScreen>(c.c_strClass);
    ASSERT_NE(pms, nullptr) << c.c_strClass;
    ASSERT_NE(CaptionsOf(pms), nullptr);
    CHelpCaptions &hc = *CaptionsOf(pms);
    EXPECT_EQ(Caption(hc, c.c_iCaption), c.c_strKeyboard) << c.c_strClass;
    // The mouse is the keyboard's device: nothing to set again.
    hc.hc_aptwCaptions[c.c_iCaption]->wid_bTextChanged = FALSE;
    menSetInputMode(MEN_INPUT_MODE_MOUSE);
    Frame();
    // The flag was cleared by hand above, so it can be TRUE here only if the frame had set the
    // text again.
    EXPECT_FALSE(hc.hc_aptwCaptions[c.c_iCaption]->wid_bTextChanged) << c.c_strClass;
    menSetInputMode(MEN_INPUT_MODE_GAMEPAD);
    Frame();
    EXPECT_EQ(Caption(hc, c.c_iCaption), c.c_strGamepad) << c.c_strClass;
    menSetInputMode(MEN_INPUT_MODE_KEYBOARD);
    Frame();
    EXPECT_EQ(Caption(hc, c.c_iCaption), c.c_strKeyboard) << c.c_strClass;
    EXPECT_TRUE(pms->DispatchEvent(MC_BACK, 0));
    EXPECT_FALSE(menGetScreenStack().Contains(pms)) << c.c_strClass;
  }
}

TEST_F(HelpScreens, APageUncoveredAfterASwitchCatchesUpWithinOneFrame) {
  CMSHelp2 *pms2 = Open<CMSHelp2>("CMSHelp2");
  ASSERT_NE(pms2, nullptr);
  // Continue pushes the third page over this one, which stays on the stack, covered.
  EXPECT_TRUE(pms2->DispatchEvent(MC_OK, 0));
  CMenuScreen *pms3 = menGetActiveScreen();
  ASSERT_EQ(menGetScreenClassName(pms3), "CMSHelp3");
  menSetInputMode(MEN_INPUT_MODE_GAMEPAD);
  Frame();
  // A frame has run since the switch, yet the covered page still names the key: only the uncovered
  // page is brought up to date.
  EXPECT_EQ(Caption(pms2->ms_hcCaptions, 1), "Save (F6) regularly so you don't lose much progress when you die.");
  EXPECT_TRUE(pms3->DispatchEvent(MC_BACK, 0));
  ASSERT_EQ(menGetActiveScreen(), pms2);
  // The mode does not change between the uncovering and this frame, so the page has to notice a
  // switch that happened while it was covered.
  Frame();
  EXPECT_EQ(Caption(pms2->ms_hcCaptions, 1), "Save (ButtonY) regularly so you don't lose much progress when you die.");
}

TEST_F(HelpScreens, ACommandThePlayerBoundAnewIsNamedByItsNewKey) {
  CPlayerProfile *ppp = prjGetPlayerProfile();
  ASSERT_NE(ppp, nullptr);
  ASSERT_NE(ppp->po_poOptions.po_pibBindings, nullptr);
  // The key bound last is the one named.
  ppp->po_poOptions.po_pibBindings->BindControl(INP_KEYBOARD_MOUSE, "F7", IDENT("plcmdQuickSave"));
  // The page opens after the binding, so its first text already has the new key and no frame is
  // needed.
  CMSHelp2 *pms = Open<CMSHelp2>("CMSHelp2");
  ASSERT_NE(pms, nullptr);
  EXPECT_EQ(Caption(pms->ms_hcCaptions, 1), "Save (F7) regularly so you don't lose much progress when you die.");
}

TEST_F(HelpScreens, ContinueGoesThroughTheFourPagesAndReturnClosesThemAll) {
  // Taken before the walk: returning from the full chain must not trip a code guard, unlike Return
  // on the last page alone.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  CMenuScreen *pmsBelow = menGetActiveScreen();
  CMenuScreen *pms = Open<CMenuScreen>("CMSHelp");
  ASSERT_NE(pms, nullptr);
  const char *astrPages[] = {"CMSHelp", "CMSHelp2", "CMSHelp3", "CMSHelp4"};
  // The number of captions on each page, in the order of astrPages.
  const INDEX actColumns[] = {3, 3, 2, 2};
  std::vector<CMenuScreen *> apms;
  for (INDEX i = 0; i < 4; i++) {
    // Read anew in each round, since the MC_OK at the end of the round before has pushed the next
    // page.
    pms = menGetActiveScreen();
    ASSERT_EQ(menGetScreenClassName(pms), astrPages[i]);
    apms.push_back(pms);
    EXPECT_EQ(pms->ms_strMenuName, "RORUMenu.HowToPlay=How to Play");
    // A column each caption, with its picture beside it.
    CHelpCaptions *phc = CaptionsOf(pms);
    ASSERT_NE(phc, nullptr);
    EXPECT_EQ(phc->hc_ctCaptions, actColumns[i]) << astrPages[i];
    for (INDEX iColumn = 0; iColumn < phc->hc_ctCaptions; iColumn++) {
      // The caption's parent is the column, and exactly one image may lie in it, at whatever
      // depth.
      CWidget *pwidColumn = phc->hc_aptwCaptions[iColumn]->GetParent();
      ASSERT_NE(pwidColumn, nullptr);
      EXPECT_EQ(CountOf(pwidColumn, [](const CWidget *p) { return (BOOL)(dynamic_cast<const CImageWidget *>(p) != nullptr); }),
                1) << astrPages[i];
      EXPECT_FALSE(Caption(*phc, iColumn).empty()) << astrPages[i];
    }
    pms->ms_vClientSize = Vector2l(640, 480);
    pms->LayoutRoot();
    // Enter presses Continue, and on the last page Return.
    EXPECT_TRUE(pms->DispatchEvent(MC_OK, 0)) << astrPages[i];
  }
  // The pages were pushed over each other and none closed on the way, so the one Return has to
  // take all four off the stack.
  for (CMenuScreen *pmsPage : apms) EXPECT_FALSE(menGetScreenStack().Contains(pmsPage));
  EXPECT_EQ(menGetActiveScreen(), pmsBelow);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports);
}

TEST_F(HelpScreens, TheLastPageAloneRefusesReturnButBackClosesIt) {
  CMenuScreen *pmsBelow = menGetActiveScreen();
  CMSHelp4 *pms = Open<CMSHelp4>("CMSHelp4");
  ASSERT_NE(pms, nullptr);
  // The count below must rise by one, so the guard sites are armed again in case an earlier test
  // has already tripped this one.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  pms->DispatchEvent(MC_OK, 0);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(menGetActiveScreen(), pms);
  // Back concerns this page alone and needs no chain below it.
  EXPECT_TRUE(pms->DispatchEvent(MC_BACK, 0));
  EXPECT_FALSE(menGetScreenStack().Contains(pms));
  EXPECT_EQ(menGetActiveScreen(), pmsBelow);
}

TEST_F(HelpScreens, PicturesEndWhereTheCaptionsSharesOfTheFreeHeightPutThem) {
  // A column 180 x 300: pictures 90 high, captions 30 or 60 high.
  struct SCase {
    INDEX c_iPage;
    // Caption heights by column; pages with two columns leave the third at 0.
    FLOAT c_afCaption[3];
    // The expected lifts in whole units, rounded to the nearest: 98.8 gives 99 and 124.6 gives
    // 125.
    INDEX c_aiLift[3];
  } acase[] = {
    // 30 + 0.4 x (300 - 128) = 98.8; the middle 30 + 0.55 x 172 = 124.6.
    {1, {30, 30, 30}, {99, 125, 99}},
    // The taller outer caption sets both outer ones: 60 + 0.4 x 142.
    {1, {60, 30, 30}, {117, 125, 117}},
    // Page 2 the other way round: the outer captions take the larger share.
    {2, {30, 30, 30}, {125, 99, 125}},
    // Two columns: the taller caption and half the rest, for both.
    {3, {30, 60, 0}, {131, 131, 0}},
    {4, {30, 30, 0}, {116, 116, 0}},
  };
  for (const SCase &c : acase) {
    INDEX aiLift[3] = {-1, -1, -1};
    // With a caption of 60 the free height is 142, with one of 30 it is 172. Page 1 with a tall
    // first caption gives 60 + 0.4 x 142 = 116.8, so 117 for both outer columns, while the middle
    // keeps 125 from its own caption. Page 3 gives 60 + 0.5 x 142 = 131 for both columns, page 4
    // gives 30 + 0.5 x 172 = 116.
    menPlaceHelpCaptions(menGetHelpPage(c.c_iPage), 180.0f, 300.0f, c.c_afCaption, aiLift);
    // Only the columns the page has are compared, so the third entry does not matter on pages 3
    // and 4.
    for (INDEX i = 0; i < menGetHelpPage(c.c_iPage).hp_ctColumns; i++) {
      EXPECT_EQ(aiLift[i], c.c_aiLift[i]) << "page " << c.c_iPage << " column " << i;
    }
  }
}

}  // namespace
