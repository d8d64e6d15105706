// The please-wait popup: its opener, its time limits and answers on a clock
// of the test's own, and the saving check that opens it.
#include "Game/Tests/Instance/InstanceFixture.h"
#include "Game/Menus/Screens/Dialogs/PleaseWait.h"
#include "Game/Menus/Screens/Start/Returning.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Framework/MenuEventCallbacks.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace pit;

namespace {

// Runs the please-wait popup on a clock that stands still until a test moves it, so limits of many
// seconds are checked at once. A test opens a popup, StepAt sets the clock and steps the active
// screen, the popup asks Answer how the work is going, and the event it closes with lands in
// CHeardResults. The clock, the answer and the poll count are globals because plain functions hand
// them over. SetUp resets the last two, while the clock runs on from test to test. The drawing
// fixture at the end uses its base fixture's clock instead.
Time _tmPleaseWaitNow = Time{(SQUAD)5000 * TIM_ONESECOND};
Time PleaseWaitNow(void) { return _tmPleaseWaitNow; }
// Counts from tm and not from the present clock, so calls with the same tm do not add up: 1.9 and
// then 2.0 lie a tenth of a second apart.
void SetSecondsAfter(const Time &tm, DOUBLE dSeconds) {
  _tmPleaseWaitNow = Time{tm.value + (SQUAD)(dSeconds * (DOUBLE)TIM_ONESECOND)};
}

EProgressFuncResult _pfrAnswer = PFR_RUNNING;
// Grows by one with each question, so a test can tell how often the popup asked.
INDEX _ctPolls = 0;
EProgressFuncResult Answer(void) {
  _ctPolls++;
  return _pfrAnswer;
}

// Hears the results the popups close with.
class CHeardResults : public CBaseMenuEventCallback {
public:
  // Entries are menu name, underscore and event, such as "Wait_OnSuccess". They pile up until a
  // test clears them.
  std::vector<std::string> hr_astr;
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void OnMenuEvent(const char *strMenuName, const char *strEvent) override {
    hr_astr.push_back(std::string(strMenuName) + "_" + strEvent);
  }
};

class PleaseWait : public InstanceFixture {
protected:
  CHeardResults pw_hr;
  // The moment StepAt counts from; a test that opens several popups moves it up for each.
  Time pw_tmStart;

  void SetUp(void) override {
    InstanceFixture::SetUp();
    // TearDown has to take this source out again, or later tests would run on a clock that never
    // moves.
    timSetRealTimeSource(PleaseWaitNow);
    pw_tmStart = _tmPleaseWaitNow;
    _pfrAnswer = PFR_RUNNING;
    _ctPolls = 0;
    // The list holds a pointer to a member of the fixture, so it must be emptied before the
    // fixture is gone.
    if_ppi->pi_apmecMenuCallbacks.Push() = &pw_hr;
  }
  void TearDown(void) override {
    // The listener goes first, so nothing closed below can still report to it.
    if_ppi->pi_apmecMenuCallbacks.Clear();
    if_ppi->pi_jsqStates.Clear();
    menCloseAllScreens();
    menDeleteClosedScreens();
    timSetRealTimeSource(nullptr);
    InstanceFixture::TearDown();
  }
  // A menu state with a test screen, current.
  void OpenMenu(void) {
    if_ppi->pi_jsqStates.Append(new CMenuState("CTestScreen", 0.0f, nullptr));
    // Lets the queue take up the state just appended, so that the opener finds a menu to lie over.
    if_ppi->pi_jsqStates.ProcessFrame();
  }
  // The menu frames at the seconds after the start.
  void StepAt(DOUBLE dSeconds) {
    SetSecondsAfter(pw_tmStart, dSeconds);
    CMenuScreen *pms = menGetActiveScreen();
    // The step goes to whichever screen is active, which is no longer the popup once that has
    // closed.
    if (pms != nullptr) pms->Step();
  }
};

TEST_F(PleaseWait, TheOpenerPushesThePopupOverTheMenuWithItsNameAndMessage) {
  OpenMenu();
  CPopupMenuPleaseWait2 *ppmpw =
      menShowPleaseWait("QuickMatchSearching", "RORUMenu.SearchingForAGame=Searching for a game", 2.0f, 15.0f, Answer);
  ASSERT_NE(ppmpw, nullptr);
  EXPECT_EQ(menGetActiveScreen(), ppmpw);
  EXPECT_EQ(menGetScreenStack().Count(), 2);
  EXPECT_STREQ(ppmpw->ms_strMenuName, "QuickMatchSearching");
  // Of the "key=text" message the part after the equals sign is shown, with the waiting line added
  // on a row of its own.
  EXPECT_STREQ(ppmpw->ms_strMessage, "Searching for a game\n...please wait...");
  ASSERT_NE(ppmpw->GetMessageLabel(), nullptr);
  EXPECT_STREQ(ppmpw->GetMessageLabel()->wid_mtxtText.GetStoredText(), "Searching for a game\n...please wait...");
  EXPECT_NE(ppmpw->ms_pipbInfProgressBar, nullptr);
  EXPECT_FLOAT_EQ(ppmpw->ms_fMinDuration, 2.0f);
  EXPECT_FLOAT_EQ(ppmpw->ms_fMaxDuration, 15.0f);
  // No buttons: going back is taken and changes nothing.
  EXPECT_TRUE(ppmpw->DispatchEvent(MC_BACK, 0));
  EXPECT_EQ(menGetActiveScreen(), ppmpw);
}

TEST_F(PleaseWait, WithoutAMenuItOpensAMenuOfItsOwnAtOnce) {
  // No OpenMenu and no ProcessFrame here: the menu state found below can only come from the
  // opener.
  CPopupMenuPleaseWait2 *ppmpw = menShowPleaseWait("Busy", "", -1.0f, -1.0f, Answer);
  ASSERT_NE(ppmpw, nullptr);
  EXPECT_NE(prjGetCurrentMenuState(), nullptr);
  EXPECT_EQ(menGetActiveScreen(), ppmpw);
}

TEST_F(PleaseWait, WithoutAProgressFunctionNothingOpens) {
  OpenMenu();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  // Rearmed so that a report made earlier in the run cannot keep this one from being counted.
  dbgRearmCodeGuardSites();
  EXPECT_EQ(menShowPleaseWait("Busy", "", 0.0f, 0.0f, nullptr), nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(menGetScreenStack().Count(), 1);
}

TEST_F(PleaseWait, TheTimesAndTheAnswerDecideWhenAndHowItCloses) {
  struct SCase {
    EProgressFuncResult pfr;
    FLOAT fMin, fMax;
    // A negative value means there is no moment to look at while the popup is still open, and that
    // step is left out.
    DOUBLE dOpenAt;    // still open at these seconds
    DOUBLE dClosedAt;  // closed at these
    const char *strHeard;
  };
  // With limits of 2 and 4 seconds a success is held back at 1.9 and let through at 2.0, while a
  // function that runs on is cut off as failed at 4.0. Failed, event-only and invalid answers wait
  // out the minimum too, and all three end as OnFailed.
  const SCase aCases[] = {
    {PFR_SUCCESS, 2.0f, 4.0f, 1.9, 2.0, "Wait_OnSuccess"},
    {PFR_RUNNING, 2.0f, 4.0f, 3.9, 4.0, "Wait_OnFailed"},
    {PFR_FAILED, 2.0f, 4.0f, 1.9, 2.0, "Wait_OnFailed"},
    {PFR_SUCCESS_EVENTONLY, 2.0f, 4.0f, 1.9, 2.0, "Wait_OnFailed"},
    {PFR_INVALID, 2.0f, 4.0f, 1.9, 2.0, "Wait_OnFailed"},
    // No time limits: the first answer that is not running closes it.
    {PFR_SUCCESS, -1.0f, -1.0f, -1.0, 0.0, "Wait_OnSuccess"},
  };
  for (const SCase &c : aCases) {
    // The clock still stands where the last case left it, so each case counts from a start of its
    // own.
    pw_tmStart = _tmPleaseWaitNow;
    OpenMenu();
    _pfrAnswer = c.pfr;
    CPopupMenuPleaseWait2 *ppmpw = menShowPleaseWait("Wait", "", c.fMin, c.fMax, Answer);
    ASSERT_NE(ppmpw, nullptr);
    if (c.dOpenAt >= 0.0) {
      StepAt(c.dOpenAt);
      EXPECT_EQ(menGetActiveScreen(), ppmpw) << c.strHeard << " " << c.pfr;
      EXPECT_TRUE(pw_hr.hr_astr.empty());
    }
    StepAt(c.dClosedAt);
    EXPECT_NE(menGetActiveScreen(), ppmpw) << c.strHeard << " " << c.pfr;
    // Comparing the whole list also shows that the popup reported once and not twice.
    EXPECT_EQ(pw_hr.hr_astr, std::vector<std::string>{c.strHeard}) << c.pfr;
    pw_hr.hr_astr.clear();
    // The next case opens a menu of its own, so the state and the screens of this one have to go
    // first.
    if_ppi->pi_jsqStates.Clear();
    menCloseAllScreens();
    menDeleteClosedScreens();
  }
}

TEST_F(PleaseWait, KeepsRunningForeverWithoutTimeLimitsWhileTheFunctionRuns) {
  OpenMenu();
  CPopupMenuPleaseWait2 *ppmpw = menShowPleaseWaitUntil("LoadInProgress", "", Answer);
  ASSERT_NE(ppmpw, nullptr);
  EXPECT_LT(ppmpw->ms_fMinDuration, 0.0f);
  StepAt(1000.0);
  EXPECT_EQ(menGetActiveScreen(), ppmpw);
  _pfrAnswer = PFR_SUCCESS;
  StepAt(1000.1);
  EXPECT_NE(menGetActiveScreen(), ppmpw);
  // Two steps, two questions: opening the popup does not ask, and each step asks once.
  EXPECT_EQ(_ctPolls, 2);
}

TEST_F(PleaseWait, TheSavingCheckWaitsForTheSaveToFinish) {
  OpenMenu();
  EXPECT_FALSE(prjShowSavingInProgress());
  EXPECT_EQ(menGetScreenStack().Count(), 1);
  CCreateSavedGameJob *pcsgj = new CCreateSavedGameJob;
  // The job is only pointed to as the waiting one, which is enough to count as a save in progress;
  // the test keeps ownership and deletes it below.
  if_ppi->pi_siSaving.sr_pcsgjWaiting = pcsgj;
  EXPECT_TRUE(prjShowSavingInProgress());
  CPopupMenuPleaseWait2 *ppmpw = dynamic_cast<CPopupMenuPleaseWait2 *>(menGetActiveScreen());
  ASSERT_NE(ppmpw, nullptr);
  EXPECT_STREQ(ppmpw->ms_strMenuName, "SaveInProgress");
  EXPECT_STREQ(ppmpw->ms_strMessage, "\n...please wait...");
  StepAt(30.0);
  EXPECT_EQ(menGetActiveScreen(), ppmpw);
  delete pcsgj;
  // Cleared before the next step, so that the popup does not look at the deleted job.
  if_ppi->pi_siSaving.sr_pcsgjWaiting = nullptr;
  StepAt(30.1);
  EXPECT_NE(menGetActiveScreen(), ppmpw);
  EXPECT_EQ(pw_hr.hr_astr, std::vector<std::string>{"SaveInProgress_OnSuccess"});
}

}  // namespace

#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Game/Menus/Widgets/Images/InfiniteProgressBarWidget.h"

namespace {

// A palette of the defaults while the test draws.
class PleaseWaitDrawing : public wds::ClockedWidgetDrawingFixture {
protected:
  Ptr<CMenuPalette> pwd_pmpWas;
  void SetUp() override {
    wds::ClockedWidgetDrawingFixture::SetUp();
    pwd_pmpWas = menGetMenuPalette();
    menSetMenuPalette(new (mdTypeOf<CMenuPalette>()) CMenuPalette);
  }
  void TearDown() override {
    menSetMenuPalette(pwd_pmpWas);
    pwd_pmpWas = nullptr;
    wds::ClockedWidgetDrawingFixture::TearDown();
  }
};

TEST_F(PleaseWaitDrawing, TheMessageLiesInABandOverTheDimmedScreenWithTheSpinnerBelowIt) {
  // Pushed by its class name and not through the opener, so the progress function and the limits
  // are set by hand further down.
  CPopupMenuPleaseWait2 *ppmpw = dynamic_cast<CPopupMenuPleaseWait2 *>(menPushScreen(MEN_PLEASE_WAIT_CLASS, nullptr));
  ASSERT_NE(ppmpw, nullptr);
  ppmpw->ms_vClientSize = Vector2l(640, 480);
  CLabelWidget *plw = ppmpw->GetMessageLabel();
  ASSERT_NE(plw, nullptr);
  plw->SetFontTemplate(IDENT(WDS_FONT));
  // Read back as "AAA.": each letter counts as an A, the dot as itself, and the line break prints
  // nothing.
  ppmpw->SetMessage("AB\nA.");
  ppmpw->LayoutRoot();
  // Stored by hand so that the label's box can be read from the same field as the spinner's.
  plw->wid_boxAbsolute = CWidget::GetPixelBoxInParent(plw);
  // The spinner: a square one font size high, centred, just under the text.
  const Box2l boxBar = ppmpw->ms_pipbInfProgressBar->wid_boxAbsolute;
  const Box2l boxLabel = plw->wid_boxAbsolute;
  EXPECT_NEAR(boxBar.x1 - boxBar.x0, boxBar.y1 - boxBar.y0, 1);
  EXPECT_NEAR((boxBar.x0 + boxBar.x1) / 2, 320, 1);
  EXPECT_NEAR(boxBar.y0, boxLabel.y1, 1);
  EXPECT_NEAR((boxLabel.x0 + boxLabel.x1) / 2, 320, 1);
  EXPECT_NEAR(boxLabel.x1 - boxLabel.x0, 512, 2);  // 0.8 of the width, no safe-area share

  wdf_qd.qd_adq.clear();
  ppmpw->Render(wdf_pcv->cv_pdpDrawPort);
  // The text is printed inside the label's band, centred on the screen.
  const std::vector<wds::SDrawnQuad> adqGlyphs = Glyphs();
  ASSERT_FALSE(adqGlyphs.empty());
  for (const wds::SDrawnQuad &dq : adqGlyphs) {
    const Box2f box = dq.OnCanvas();
    EXPECT_GE(box.y0, (FLOAT)boxLabel.y0);
    EXPECT_LE(box.y1, (FLOAT)boxLabel.y1);
    // A band 512 wide centred in 640 runs from 64 to 576.
    EXPECT_GT(box.x0, 64.0f);
    EXPECT_LT(box.x1, 576.0f);
  }
  // Both lines of the message are printed.
  EXPECT_EQ(Printed(), "AAA.");
  // Still busy after a long while with a function that runs on.
  ppmpw->ms_pfProgress = Answer;
  // This fixture does not reset the answer, which an earlier test may have left at another value.
  _pfrAnswer = PFR_RUNNING;
  ppmpw->ms_fMinDuration = ppmpw->ms_fMaxDuration = -1.0f;
  wts::SetSecondsAfter(cdf_tmStart, 600.0);
  ppmpw->Step();
  EXPECT_EQ(menGetActiveScreen(), ppmpw);
  EXPECT_TRUE(ppmpw->IsBusy());
}

}  // namespace
