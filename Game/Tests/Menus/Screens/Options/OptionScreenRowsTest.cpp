// The option rows the option screens enable and gray, the cheat dialog's
// chapter row, the global calls by name and the test for changed options.

#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Menus/Screens/Cheats/CheatsScreen.h"
#include "Game/Menus/Screens/Options/MenuCalls.h"
#include "Game/Menus/Screens/Options/OptionScreens.h"
#include "Game/Menus/Screens/Difficulty/CustomDifficulty.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Tests/Support/TestWorldInfo.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Game/Rules/WorldInfoEntity.h"

namespace {

// The custom difficulty screen with a handler that notes the changes its
// rows report.
class COrtDifficultyScreen : public CMSCustomDifficulty {
public:
  std::vector<CWidget *> ods_apwidChanged;
  // Names the test's own type, so that a handler looked up by name finds Option_OnChange among the
  // methods declared below. No test calls that handler directly; it runs only when a row named
  // "Option" reports a change.
  CDataType *mdGetDataType(void) const override { return mdTypeOf<COrtDifficultyScreen>(); }
  void Option_OnChange(CWidget *pwid) { ods_apwidChanged.push_back(pwid); }
};

// Shared by both functions below: OrtCountCall adds 1, OrtTakesOne adds its argument. The test
// that reads it sets it to 0 first.
INDEX _ctOrtCalls = 0;
INDEX ort_iTestLevel = 3;
void OrtCountCall(void) { _ctOrtCalls++; }
void OrtTakesOne(INDEX i) { _ctOrtCalls += i; }

// mdByIndex counts positions in _adrOptionRowsTest: 0 is the CWidget pointer type. Putting a
// record in front of it would shift what this argument and the method link below refer to.
constexpr SDeclArgument _adaChanged[] = {{mdByIndex(0), "pwid"}};
constexpr SDeclArgument _adaOne[] = {{"INDEX", "i"}};
// Position 1 is the Option_OnChange record, which this list ties to the class.
constexpr SDeclTypeLink _adtlDifficulty[] = {mdByIndex(1)};
constexpr SDeclRecord _adrOptionRowsTest[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  MD_METHOD(1, COrtDifficultyScreen, Option_OnChange, "void", _adaChanged),
  mdStruct<COrtDifficultyScreen>("COrtDifficultyScreen").Base("CMSCustomDifficulty").Methods(_adtlDifficulty),
  MD_FUNCTION(4, OrtCountCall, "void"),
  MD_FUNCTION(6, OrtTakesOne, "void", _adaOne),
  mdGlobal("ort_iTestLevel", &ort_iTestLevel, "INDEX").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};

}  // namespace

MD_DECLARE_BLOCK("OptionRowsTest", "Game/Tests/Menus/Screens/Options/OptionRowsTest", _adrOptionRowsTest);

namespace {

class OptionScreenRows : public wts::WidgetFixture {
protected:
  // Every screen pushed by a test, including those the test has closed since. The list is used for
  // clearing up only.
  std::vector<CMenuScreen *> or_apms;

  void SetUp() override {
    wts::WidgetFixture::SetUp();
    // Declared again after the game's types, which the fixture declares anew.
    if (modFindModule("OptionRowsTest") == nullptr) mdDeclareModule("OptionRowsTest");
    else mdDeclareModuleBlocks("OptionRowsTest");
    // A guard that tripped in an earlier test can then report again, which the exact report counts
    // below depend on.
    dbgRearmCodeGuardSites();
  }
  void TearDown() override {
    for (CMenuScreen *pms : or_apms) {
      // The pointer is looked up on the stack before it is used, because the test may already have
      // closed the screen. Closing comes before menDeleteClosedScreens, which handles closed
      // screens only.
      if (menGetScreenStack().Contains(pms)) pms->Close(0);
    }
    menDeleteClosedScreens();
    wts::WidgetFixture::TearDown();
  }
  // A screen on top of the stack with a root of its own.
  template<class T> T *Push(void) {
    T *pms = new T;
    or_apms.push_back(pms);
    MakeTop(pms);
    pms->ms_pwidRoot = new wts::CRecordingWidget;
    pms->ms_pwidRoot->SetMenuScreen(pms);
    return pms;
  }
  template<class T> T *Row(CMenuScreen *pms, const char *strName) {
    return NewWidget<T>(pms->ms_pwidRoot, wts::WTS_FULL, strName);
  }
};

// Enabling ignores the value: in the first case the value is TRUE, yet the unchecked box stays
// unchecked. Disabling sets the box to the value and reports a change only if the box differed, so
// FALSE to TRUE gives 1 report and TRUE to TRUE gives 0.
TEST_F(OptionScreenRows, AnEnabledOptionIsUngrayedAndADisabledOneGrayedWithItsBoxSetToTheValue) {
  struct SCase {
    const char *c_strCase;
    BOOL c_bCheckedBefore, c_bValue, c_bEnable;
    BOOL c_bCheckedAfter, c_bEnabledAfter;
    INDEX c_ctChanges;  // what the row reports: a change is never silent
  } acase[] = {
    {"enabled", FALSE, TRUE, TRUE, FALSE, TRUE, 0},
    {"disabled, box shows the other", FALSE, TRUE, FALSE, TRUE, FALSE, 1},
    {"disabled, box unchecked", TRUE, FALSE, FALSE, FALSE, FALSE, 1},
    {"disabled, box shows the value", TRUE, TRUE, FALSE, TRUE, FALSE, 0},
  };
  for (const SCase &c : acase) {
    COrtDifficultyScreen *pms = Push<COrtDifficultyScreen>();
    // A sibling made first, so the lookup has to go by name and cannot just take the first row.
    Row<CCheckboxWidget>(pms, "Other");
    CCheckboxWidget *pcw = Row<CCheckboxWidget>(pms, "Option");
    pcw->wid_bChecked = c.c_bCheckedBefore;
    // A row to be enabled starts out gray; otherwise its enabled state afterwards would prove
    // nothing.
    if (c.c_bEnable) pcw->Gray();
    pms->EnableOption("Option", c.c_bValue, c.c_bEnable);
    EXPECT_EQ(pcw->wid_bChecked, c.c_bCheckedAfter) << c.c_strCase;
    EXPECT_EQ(pcw->IsEnabled(), c.c_bEnabledAfter) << c.c_strCase;
    EXPECT_EQ((INDEX)pms->ods_apwidChanged.size(), c.c_ctChanges) << c.c_strCase;
  }
  // A row that is no check box is grayed alone; no such row trips the guard.
  COrtDifficultyScreen *pms = Push<COrtDifficultyScreen>();
  CWidget *pwid = Row<wts::CRecordingWidget>(pms, "Option");
  pms->EnableOption("Option", TRUE, FALSE);
  EXPECT_FALSE(pwid->IsEnabled());
  // Nor does no name, which would otherwise reach the nameless root.
  pms->ms_pwidRoot->Gray();
  // The root is gray and each call asks to enable. A wrong match on the root would ungray it,
  // which the check after the loop would catch.
  for (const char *strName : {"Missing", "", (const char *)nullptr}) {
    // Rearmed for each name, so that a guard tripped by the previous name can report this one too.
    dbgRearmCodeGuardSites();
    const INDEX ctReports = dbgGetCodeGuardReportCount();
    pms->EnableOption(strName, TRUE, TRUE);
    EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1) << strNonNull(strName);
  }
  EXPECT_FALSE(pms->ms_pwidRoot->IsEnabled());
  EXPECT_TRUE(pms->ods_apwidChanged.empty());
}

TEST_F(OptionScreenRows, TheSubtitlesRowCanBeUsedOnlyWhileTheVoicesBoxIsChecked) {
  CMSGameOptions2 *pms = Push<CMSGameOptions2>();
  CCheckboxWidget *pcwVoices = Row<CCheckboxWidget>(pms, "JorrVoiceCheckbox");
  CCheckboxWidget *pcwSubtitles = Row<CCheckboxWidget>(pms, "SubtitlesCheckbox");
  // Ends on FALSE on purpose: the later check that the subtitles row is still gray relies on this
  // last pass.
  for (BOOL bChecked : {FALSE, TRUE, FALSE}) {
    pcwVoices->wid_bChecked = bChecked;
    // The box was set through its field, so the handler is called by hand.
    pms->JorrVoiceCheckbox_OnChange(pcwVoices);
    EXPECT_EQ(pcwSubtitles->IsEnabled(), bChecked);
  }
  // A changed widget that is no check box trips the guard and changes nothing.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  pms->UpdateSubtitlesOption(Row<wts::CRecordingWidget>(pms, "Plain"));
  pms->UpdateSubtitlesOption(nullptr);
  // The two calls together add one report, not two.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_FALSE(pcwSubtitles->IsEnabled());
  // So does a screen without the subtitles row.
  CMSGameOptions2 *pmsBare = Push<CMSGameOptions2>();
  pcwVoices->wid_bChecked = TRUE;
  // The checked box belongs to the first screen, but the row is sought on the bare one. The total
  // of 2 is this report plus the one counted above.
  pmsBare->UpdateSubtitlesOption(pcwVoices);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 2);
}

// A world information without the script functions of the real one.
class COrtBareWorldInfo : public CTestWorldInfo {
public:
  // Passes itself off as a plain CEntity to lookups by type, while C++ still accepts it as a world
  // information.
  CDataType *mdGetDataType(void) const override { return mdFindDataTypeByName("CEntity"); }
};

TEST_F(OptionScreenRows, TheChapterRowClosesTheCheatDialogOnlyWhenTheWorldWentBack) {
  CWorldInfoEntity *pwieWas = wldGetWorldInfo();
  CTestWorldInfo wi;
  COrtBareWorldInfo wiBare;
  struct SCase {
    const char *c_strCase;
    CWorldInfoEntity *c_pwie;
    BOOL c_bClosed;
  } acase[] = {{"world information", &wi, TRUE}, {"no such function", &wiBare, FALSE}, {"none", nullptr, FALSE}};
  for (const SCase &c : acase) {
    wldSetWorldInfo(c.c_pwie);
    CMSCheats2 *pms = Push<CMSCheats2>();
    CMultichoiceWidget *pmw = Row<CMultichoiceWidget>(pms, "CurrentChapter");
    pmw->wid_amiItems.Push().mci_strText = "Start";
    pmw->wid_iSelectedItem = 0;
    pms->CurrentChapter_OnChange(pmw);
    // A closed screen is not deleted until TearDown, and here its pointer is only compared with
    // those on the stack.
    EXPECT_EQ(!menGetScreenStack().Contains(pms), c.c_bClosed) << c.c_strCase;
  }
  // Has to happen before the function ends, or the global would keep pointing at a local object
  // that is gone.
  wldSetWorldInfo(pwieWas);
  // Another widget trips the guard and leaves the dialog open.
  CMSCheats2 *pms = Push<CMSCheats2>();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  pms->ApplyChapter(Row<CCheckboxWidget>(pms, "CurrentChapter"));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_TRUE(menGetScreenStack().Contains(pms));
}

TEST_F(OptionScreenRows, AGlobalFunctionRunsByNameAndAFailedCallsMessageReachesTheConsole) {
  _ctOrtCalls = 0;
  menCallGlobalFunction("OrtCountCall");
  EXPECT_EQ(_ctOrtCalls, 1);
  // The streamed wf_astrLog[0] is evaluated only when the check fails, and then the log has an
  // entry.
  EXPECT_TRUE(wf_astrLog.empty()) << wf_astrLog[0];
  // A null name is logged as an empty one, and a function that needs an argument is refused, not
  // run.
  const struct {
    const char *strFunction;
    const char *strLogged;
  } acase[] = {
    {"OrtNoSuchFunction", "Unknown global function \"OrtNoSuchFunction\".\n"},
    {"OrtTakesOne", "Invalid argument array for generic function call on function \"OrtTakesOne\".\n"},
    {nullptr, "Unknown global function \"\".\n"},
  };
  for (const auto &c : acase) {
    wf_astrLog.clear();
    menCallGlobalFunction(c.strFunction);
    // An ASSERT, since the next line reads the first entry.
    ASSERT_EQ(wf_astrLog.size(), 1u) << c.strLogged;
    EXPECT_EQ(wf_astrLog[0], c.strLogged);
  }
  EXPECT_EQ(_ctOrtCalls, 1);
}

TEST_F(OptionScreenRows, AnOptionIsChangedWhenAnyLinkedVariableOfTheWholeTreeDiffers) {
  const INDEX iLevelWas = ort_iTestLevel;
  CMenuScreen *pms = Push<CMenuScreen>();
  // The link sits deep, after a sibling branch without one.
  CWidget *pwidBranch = Row<wts::CRecordingWidget>(pms, "Branch");
  NewWidget(pwidBranch, wts::WTS_FULL, "Leaf");
  CWidget *pwidHolder = Row<wts::CRecordingWidget>(pms, "Holder");
  CWidget *pwidLinked = NewWidget(NewWidget(pwidHolder, wts::WTS_FULL, "Inner"), wts::WTS_FULL, "Linked");
  pwidLinked->wid_pwclCvarLink = new CWidgetCvarLink;
  pwidLinked->wid_pwclCvarLink->wcl_strCvarName = "ort_iTestLevel";
  // The saved value is text: "3" matches the variable at 3 and differs from it at 4.
  pwidLinked->wid_pwclCvarLink->wcl_strSavedValue = "3";
  ort_iTestLevel = 3;
  EXPECT_FALSE(menIsAnyOptionChanged(pms));
  ort_iTestLevel = 4;
  EXPECT_TRUE(menIsAnyOptionChanged(pms));
  // The root's own link counts too.
  ort_iTestLevel = 3;
  // The deep link matches again at 3, so only this one can make the result TRUE. Its variable does
  // not exist, which counts as changed.
  pms->ms_pwidRoot->wid_pwclCvarLink = new CWidgetCvarLink;
  pms->ms_pwidRoot->wid_pwclCvarLink->wcl_strCvarName = "ort_iNoSuchVariable";
  pms->ms_pwidRoot->wid_pwclCvarLink->wcl_strSavedValue = "1";
  EXPECT_TRUE(menIsAnyOptionChanged(pms));
  // Nothing to walk is nothing changed.
  EXPECT_FALSE(menIsAnyOptionChanged(nullptr));
  // Never pushed and given no root, so there is no tree to search.
  CMenuScreen msEmpty;
  EXPECT_FALSE(menIsAnyOptionChanged(&msEmpty));
  // Reached even after a failed check, because EXPECT, unlike ASSERT, does not leave the test.
  ort_iTestLevel = iLevelWas;
}

}  // namespace
