// The customise screen over a running game: rows made from an option
// description file and linked to their variables, rows marked while their
// variable is away from its item's default (declared, or a preset file's),
// Default and Yes writing those defaults, the damaged and missing files,
// and the sample content's descriptions.
#include "Game/Tests/Menus/Screens/ResetToDefaultsAnswer.h"
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Screens/Options/Customize/CustomizeSettings.h"
#include "Game/Menus/Screens/Options/OptionsMenu.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Profile/PlayerProfile.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Tests/SourceRoot.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace frt;

namespace {

// Builds small option description files, opens the customise screen on them and compares its rows,
// items, marks and log lines with three variables declared here for the purpose. SetUp declares
// those variables, then copies their defaults, and installs a file root for the tests, a Lua main
// console and no player profile. The starting values 1, 1 and 2 therefore serve as the declared
// defaults, and TearDown writes the same numbers back by hand, so both places must change
// together. Each test writes its files before opening the screen and lays it out again before
// reading marks.
FLOAT cst_fLevel = 1.0f;
INDEX cst_bFlag = 1;
INDEX cst_iMode = 2;

constexpr ULONG _ulCstCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
// The records hold the addresses of the three variables, so a value written by a row lands
// directly in the C++ variable that the tests read.
constexpr SDeclRecord _adrCustomizeSettingsTest[] = {
  mdGlobal("cst_fLevel", &cst_fLevel, "FLOAT").Flags(_ulCstCvar),
  mdGlobal("cst_bFlag", &cst_bFlag, "INDEX").Flags(_ulCstCvar),
  mdGlobal("cst_iMode", &cst_iMode, "INDEX").Flags(_ulCstCvar),
};

}  // namespace

// SetUp finds and declares the module by this name, so the two must stay the same.
MD_DECLARE_BLOCK("CustomizeSettingsTest", "Game/Tests/Menus/Screens/Options/Customize/CustomizeSettingsTest",
                 _adrCustomizeSettingsTest);

namespace {

const std::string _strDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
const char *const _strDescription = "Content/Test/Options.xml";
const char *const _strPreset = "Content/Test/Preset.cfg";

// An item takes three lines: the opening tag, the widget and the closing tag. The tooltip carries
// escaped angle brackets, so the tests also see whether the reader turns them back into plain
// characters.
std::string CstItem(const char *strCvar, const std::string &strWidget) {
  return std::string("  <item cvar=\"") + strCvar + "\" name=\"Test." + strCvar + "=" + strCvar +
         "\" tooltip=\"Test." + strCvar + "Tip=About &lt;" + strCvar + "&gt;\">\n    " + strWidget + "\n  </item>\n";
}

// The three kinds of row in that order.
const std::string _strThreeRows = CstItem("cst_fLevel", "<widget type=\"slider\" min=\"0.5\" max=\"2\"/>") +
                                  CstItem("cst_bFlag", "<widget type=\"checkbox\"/>") +
                                  CstItem("cst_iMode", "<widget type=\"multichoice\">"
                                                       "<choice value=\"0\" name=\"Test.Low=Low\"/>"
                                                       "<choice value=\"1\" name=\"Test.Mid=Mid\"/>"
                                                       "<choice value=\"2\" name=\"Test.High=High\"/>"
                                                       "</widget>");

std::string CstMenu(const std::string &strItems) { return _strDecl + "<menu>\n" + strItems + "</menu>\n"; }

class CustomizeSettings : public FrameFixture {
protected:
  std::unique_ptr<CFileTestRoot> cs_pftr;
  std::unique_ptr<CTestLuaInterface> cs_ptli;
  CScriptInterface *cs_psiMainWas = nullptr;
  // Kept only to be put back, as the tests run with no player profile set.
  CPlayerProfile *cs_pppWas = nullptr;

  void SetUp(void) override {
    FrameFixture::SetUp();
    sltDeclareScriptLua();
    // The first test in the process declares the module. Later ones find it already there and
    // declare only its blocks again. Either way this has to come before the default copies are
    // taken, or they would miss the three variables.
    if (modFindModule("CustomizeSettingsTest") == nullptr) mdDeclareModule("CustomizeSettingsTest");
    else mdDeclareModuleBlocks("CustomizeSettingsTest");
    cvarTakeDefaultCopies();
    dbgRearmCodeGuardSites();
    cs_pftr = std::make_unique<CFileTestRoot>();
    // The rows write their variables as the main console would.
    cs_psiMainWas = conGetMainConsole();
    cs_ptli = std::make_unique<CTestLuaInterface>(SENV_CONSOLE);
    conSetMainConsole(cs_ptli->tli_plsi.get());
    cs_pppWas = prjGetPlayerProfile();
    prjSetPlayerProfile(nullptr);
  }
  void TearDown(void) override {
    // The base fixture is taken down first, while the test console and the file root still exist.
    // After that the former console goes back before the interface that owns the test one is
    // destroyed.
    FrameFixture::TearDown();
    prjSetPlayerProfile(cs_pppWas);
    conSetMainConsole(cs_psiMainWas);
    cs_ptli.reset();
    cs_pftr.reset();
    cst_fLevel = 1.0f;
    cst_bFlag = 1;
    cst_iMode = 2;
  }
  CMSCustomizeSettings *Open(const char *strDescription, const char *strDefaults = nullptr) {
    CMenuParamHolder mph;
    mph.SetNamedValue("MenuTitle", CVariant::FromString("Test.Title=Customize"));
    // Null leaves the parameter out, while an empty string is passed on as an empty name. The test
    // of missing files tries both.
    if (strDescription != nullptr) mph.SetNamedValue("CustomizationFile", CVariant::FromString(strDescription));
    if (strDefaults != nullptr) mph.SetNamedValue("DefaultValuesFile", CVariant::FromString(strDefaults));
    auto *pms = dynamic_cast<CMSCustomizeSettings *>(menPushScreen(MEN_CUSTOMIZE_SETTINGS_CLASS, &mph));
    mph.ClearNamedValues();
    if (pms != nullptr) {
      pms->ms_vClientSize = Vector2l(640, 480);
      pms->LayoutRoot();
    }
    return pms;
  }
  // Returns -1 when the screen has no list at all, which keeps that apart from a list with no
  // rows.
  static INDEX Rows(const CMSCustomizeSettings *pms) {
    return pms->ms_plwRows != nullptr ? pms->ms_plwRows->wid_cwidWidgets.Count() : -1;
  }
  // The list must exist and i must be below the count from Rows, which is why the tests assert the
  // count first.
  static CWidget *Row(const CMSCustomizeSettings *pms, INDEX i) { return pms->ms_plwRows->wid_cwidWidgets[i]; }
  // Per item: whether its variable's group marks its row.
  static std::vector<bool> Marks(const CMSCustomizeSettings *pms) {
    std::vector<bool> ab;
    for (INDEX i = 0; i < pms->ms_awcoItems.Count(); i++) {
      const CWidget *pwid = pms->GetMarkedWidget(IDENT(pms->ms_awcoItems[i].wco_strName));
      ab.push_back(pwid != nullptr);
      if (pwid != nullptr) EXPECT_EQ(pwid, Row(pms, i)) << i;
    }
    return ab;
  }
  static void AnswerDefaultWithYes(CMSCustomizeSettings *pms) { menTestResetToDefaultsWithYes(pms); }
};

TEST_F(CustomizeSettings, EachItemMakesItsKindOfRowLinkedToItsVariable) {
  cs_pftr->Write(_strDescription, CstMenu(_strThreeRows));
  CMSCustomizeSettings *pms = Open(_strDescription);
  ASSERT_NE(pms, nullptr);
  EXPECT_EQ(pms->ms_strMenuName, "Test.Title=Customize");
  ASSERT_EQ(Rows(pms), 3);
  const struct {
    const char *c_strCvar;
    const char *c_strIdentifier;
    // Defaults are kept as text, and the float 1.0 reads "1", without decimals.
    const char *c_strDefault;
  } acase[] = {
    {"cst_fLevel", "SliderWidget", "1"},
    {"cst_bFlag", "CheckboxWidget", "1"},
    {"cst_iMode", "MultichoiceWidget", "2"},
  };
  ASSERT_EQ(pms->ms_awcoItems.Count(), 3);
  for (INDEX i = 0; i < 3; i++) {
    const auto &c = acase[i];
    CWidget *pwid = Row(pms, i);
    EXPECT_STREQ(pwid->wid_idIdentifier.GetName(), c.c_strIdentifier);
    ASSERT_NE(pwid->wid_pwclCvarLink, nullptr) << c.c_strCvar;
    EXPECT_STREQ(pwid->wid_pwclCvarLink->wcl_strCvarName, c.c_strCvar);
    ASSERT_NE(pwid->wid_pwiInfo, nullptr) << c.c_strCvar;
    EXPECT_EQ(std::string(pwid->wid_pwiInfo->wi_mtxtToolTip.GetStoredText().ConstData()),
              std::string("Test.") + c.c_strCvar + "Tip=About <" + c.c_strCvar + ">");
    EXPECT_STREQ(pms->ms_awcoItems[i].wco_strName, c.c_strCvar);
    EXPECT_STREQ(pms->ms_awcoItems[i].wco_strValue, c.c_strDefault) << c.c_strCvar;
    // The items hold the defaults and the snapshot holds the values found on opening. They agree
    // here only because the variables start at their defaults.
    EXPECT_STREQ(pms->ms_awcoSnapshot[i].wco_strValue, c.c_strDefault) << c.c_strCvar;
  }
  // A slider over its range in 100 steps, labelled with a colon.
  auto *psw = dynamic_cast<CSliderWidget *>(Row(pms, 0));
  ASSERT_NE(psw, nullptr);
  EXPECT_FLOAT_EQ(psw->wid_fMinValue, 0.5f);
  EXPECT_FLOAT_EQ(psw->wid_fMaxValue, 2.0f);
  // The range from 0.5 to 2 is 1.5 wide, and a hundredth of it is 0.015.
  EXPECT_FLOAT_EQ(psw->wid_fStep, 0.015f);
  EXPECT_STREQ(psw->wid_mtxtWidgetText.GetStoredText(), "Test.cst_fLevel=cst_fLevel");
  EXPECT_TRUE(psw->wid_mtxtWidgetText.mtxt_bColonSuffix);
  psw->SetValue(2.0f, FALSE);
  EXPECT_FLOAT_EQ(cst_fLevel, 2.0f);
  // The check box and the choices write at once; a choice notes itself.
  auto *pcw = dynamic_cast<CCheckboxWidget *>(Row(pms, 1));
  ASSERT_NE(pcw, nullptr);
  pcw->Toggle();
  EXPECT_EQ(cst_bFlag, 0);
  auto *pmw = dynamic_cast<CMultichoiceWidget *>(Row(pms, 2));
  ASSERT_NE(pmw, nullptr);
  ASSERT_EQ(pmw->GetChoiceCount(), 3);
  EXPECT_STREQ(pmw->GetChoiceText(0), "Test.Low=Low");
  EXPECT_STREQ(pmw->GetChoiceText(2), "Test.High=High");
  // The slider and the check box have both been changed by now, yet the flag is still 0: of the
  // three kinds of row, only the choice raises it.
  EXPECT_EQ(pms->ms_bChoiceChanged, 0);
  pmw->SelectChoice(1);
  EXPECT_EQ(cst_iMode, 1);
  EXPECT_EQ(pms->ms_bChoiceChanged, 1);
  // The snapshot keeps the values of the build.
  EXPECT_STREQ(pms->ms_awcoSnapshot[2].wco_strValue, "2");
}

TEST_F(CustomizeSettings, RowsAwayFromTheirDefaultsAreMarkedOnlyWhileEveryItemHasItsRow) {
  // The last three cases have different numbers of rows and items, so nothing may be marked
  // although variables are away from their defaults. The unknown type gives 3 rows for 4 items and
  // the empty range 1 row for 2. The wrong closing tag gives 4 rows for 3 items, as the fourth row
  // was made before its item was complete.
  const struct {
    const char *c_strCase;
    std::string c_strFile;
    FLOAT c_fLevel;
    INDEX c_bFlag, c_iMode;
    INDEX c_ctRows, c_ctItems;
    std::vector<bool> c_abMarks;
  } acase[] = {
    {"all at their defaults", CstMenu(_strThreeRows), 1.0f, 1, 2, 3, 3, {false, false, false}},
    {"two away", CstMenu(_strThreeRows), 1.5f, 1, 0, 3, 3, {true, false, true}},
    {"within the tolerance", CstMenu(_strThreeRows), 1.000001f, 1, 2, 3, 3, {false, false, false}},
    {"a type without a row", CstMenu(_strThreeRows + CstItem("cst_bFlag", "<widget type=\"knob\"/>")), 1.5f, 0, 0, 3,
     4, {false, false, false, false}},
    {"an empty slider range", CstMenu(CstItem("cst_fLevel", "<widget type=\"slider\" min=\"2\" max=\"0.5\"/>") +
                                      CstItem("cst_bFlag", "<widget type=\"checkbox\"/>")),
     1.5f, 0, 2, 1, 2, {false, false}},
    {"damage after a row", _strDecl + "<menu>\n" + _strThreeRows + "<item cvar=\"cst_bFlag\" name=\"\" tooltip=\"\">"
                                                                   "<widget type=\"checkbox\"/></items>",
     1.5f, 0, 0, 4, 3, {false, false, false}},
  };
  for (const auto &c : acase) {
    cs_pftr->Write(_strDescription, c.c_strFile);
    CMSCustomizeSettings *pms = Open(_strDescription);
    ASSERT_NE(pms, nullptr) << c.c_strCase;
    // Changed after the screen was opened, so the marks have to follow the variables at the next
    // layout and not only the state found on opening.
    cst_fLevel = c.c_fLevel, cst_bFlag = c.c_bFlag, cst_iMode = c.c_iMode;
    pms->LayoutRoot();
    EXPECT_EQ(Rows(pms), c.c_ctRows) << c.c_strCase;
    EXPECT_EQ(pms->ms_awcoItems.Count(), c.c_ctItems) << c.c_strCase;
    EXPECT_EQ(Marks(pms), c.c_abMarks) << c.c_strCase;
    // Back at the defaults, the marks go.
    cst_fLevel = 1.0f, cst_bFlag = 1, cst_iMode = 2;
    pms->LayoutRoot();
    EXPECT_EQ(Marks(pms), std::vector<bool>(c.c_abMarks.size(), false)) << c.c_strCase;
    menCloseAllScreens();
  }
}

TEST_F(CustomizeSettings, APresetsValuesAreTheDefaultsThatMarksAndTheResetFollow) {
  cs_pftr->Write(_strDescription, CstMenu(_strThreeRows));
  // Names in any letter case; a line without "=" passed over.
  cs_pftr->Write(_strPreset, "CST_FLEVEL = 1.5;\ncst_imode=0;\nno assignment\n");
  // Each variable tells the two sources apart. The level equals the preset's 1.5 but not the
  // declared 1, so it stays unmarked. The mode equals the declared 2 but not the preset's 0, so it
  // is marked. The flag is not in the preset and is away from its declared 1, so it is marked too.
  cst_fLevel = 1.5f, cst_bFlag = 0, cst_iMode = 2;
  CMSCustomizeSettings *pms = Open(_strDescription, _strPreset);
  ASSERT_NE(pms, nullptr);
  ASSERT_EQ(pms->ms_awcoItems.Count(), 3);
  // The spaces around the equals sign and the closing semicolon are not part of the value, and the
  // upper-case name still finds its item.
  EXPECT_STREQ(pms->ms_awcoItems[0].wco_strValue, "1.5");
  EXPECT_STREQ(pms->ms_awcoItems[1].wco_strValue, "1");  // not in the preset: declared
  EXPECT_STREQ(pms->ms_awcoItems[2].wco_strValue, "0");
  EXPECT_EQ(Marks(pms), (std::vector<bool>{false, true, true}));
  AnswerDefaultWithYes(pms);
  EXPECT_FLOAT_EQ(cst_fLevel, 1.5f);
  EXPECT_EQ(cst_bFlag, 1);
  EXPECT_EQ(cst_iMode, 0);
  pms->LayoutRoot();
  EXPECT_EQ(Marks(pms), (std::vector<bool>{false, false, false}));
  menCloseAllScreens();

  // Without a preset the declared defaults.
  pms = Open(_strDescription);
  ASSERT_NE(pms, nullptr);
  // The preset's reset left the level at 1.5 and the mode at 0, so this one has to move both to
  // reach the declared 1 and 2.
  AnswerDefaultWithYes(pms);
  EXPECT_FLOAT_EQ(cst_fLevel, 1.0f);
  EXPECT_EQ(cst_iMode, 2);
}

TEST_F(CustomizeSettings, MissingAndDamagedFilesGiveTheRowsMadeBeforeAndOneError) {
  const struct {
    const char *c_strCase;
    const char *c_strDescription;  // null: the parameter not given
    const char *c_strDefaults;
    INDEX c_ctRows;
    const char *c_strError;  // empty: none
  } acase[] = {
    {"no parameter", nullptr, nullptr, 0, ""},
    {"an empty name", "", "", 0, ""},
    {"no such file", "Content/Test/Missing.xml", "Content/Test/Missing.cfg", 0, ""},
    {"damaged", "Content/Test/Damaged.xml", nullptr, 1,
     "Content/Test/Damaged.xml(6): Expected '<widget>', but found '<gadget>'.\n"},
  };
  cs_pftr->Write("Content/Test/Damaged.xml",
                 _strDecl + "<menu>\n" + CstItem("cst_bFlag", "<widget type=\"checkbox\"/>") +
                   "<item cvar=\"cst_iMode\" name=\"\" tooltip=\"\"><gadget/></item></menu>");
  for (const auto &c : acase) {
    // Made inside the loop and before the screen opens, so each case is judged only by the errors
    // of its own opening. Files that do not exist are expected to log none.
    CLogLines ll(LL_ERROR);
    CMSCustomizeSettings *pms = Open(c.c_strDescription, c.c_strDefaults);
    ASSERT_NE(pms, nullptr) << c.c_strCase;
    EXPECT_EQ(Rows(pms), c.c_ctRows) << c.c_strCase;
    EXPECT_EQ(pms->ms_awcoItems.Count(), c.c_ctRows) << c.c_strCase;
    if (*c.c_strError == 0) EXPECT_TRUE(ll.Lines().empty()) << c.c_strCase;
    else EXPECT_EQ(ll.Lines(), std::vector<std::string>{c.c_strError}) << c.c_strCase;
    menCloseAllScreens();
  }
  // A slider whose range is empty is named with its file and line.
  cs_pftr->Write(_strDescription, CstMenu(CstItem("cst_fLevel", "<widget type=\"slider\" min=\"1\" max=\"1\"/>")));
  CLogLines ll(LL_WARNING | LL_ERROR);
  CMSCustomizeSettings *pms = Open(_strDescription);
  ASSERT_NE(pms, nullptr);
  EXPECT_EQ(Rows(pms), 0);
  // The item stays in the list although it has no row, which is the mismatch that keeps rows
  // unmarked in the test above.
  EXPECT_EQ(pms->ms_awcoItems.Count(), 1);
  ASSERT_EQ(ll.Lines().size(), 1u);
  EXPECT_EQ(ll.Lines()[0].rfind("Content/Test/Options.xml(4): ", 0), 0u) << ll.Lines()[0];
  menCloseAllScreens();
  // A variable that is not declared is reported, and its row is linked to
  // the name all the same.
  cs_pftr->Write(_strDescription, CstMenu(CstItem("cst_fMissing", "<widget type=\"checkbox\"/>")));
  CLogLines llTrace(LL_TRACE);
  pms = Open(_strDescription);
  ASSERT_NE(pms, nullptr);
  ASSERT_EQ(Rows(pms), 1);
  ASSERT_NE(Row(pms, 0)->wid_pwclCvarLink, nullptr);
  EXPECT_STREQ(Row(pms, 0)->wid_pwclCvarLink->wcl_strCvarName, "cst_fMissing");
  // With no declared variable there is no default to take, and the item's value stays empty.
  EXPECT_STREQ(pms->ms_awcoItems[0].wco_strValue, "");
  EXPECT_TRUE(llTrace.Has("Cannot get values for cvar cst_fMissing. The variable is not declared.\n"));
}

TEST_F(CustomizeSettings, TheResetNeedsTheMainConsoleAndClosingAfterAChangeSavesTheOptions) {
  cs_pftr->Write(_strDescription, CstMenu(_strThreeRows));
  CMSCustomizeSettings *pms = Open(_strDescription);
  ASSERT_NE(pms, nullptr);
  // Moved away from its default of 2, so a reset that went through in spite of the missing console
  // would be seen in the variable.
  cst_iMode = 0;
  conSetMainConsole(nullptr);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  pms->ResetToItemDefaults();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(cst_iMode, 0);
  conSetMainConsole(cs_ptli->tli_plsi.get());
  // Back by hand to the value the screen was opened with, so the close below has no change to
  // find.
  cst_iMode = 2;
  // Closing without a change leaves the applied options as they were and
  // logs no summary.
  if_ppi->pi_iOptionIndex = 0;
  {
    // The collector has to exist while Close runs, and its own braces end it before the next part
    // of the test logs anything.
    CLogLines ll;
    pms->Close(MC_BACK);
    EXPECT_FALSE(ll.HasSubstring("quality: "));
  }
  // The 0 was set by hand before closing, and a close after a real change turns it into -1, so an
  // unchanged 0 shows that nothing was applied.
  EXPECT_EQ(if_ppi->pi_iOptionIndex, 0);
  // After one the options are saved and applied anew, and the levels are
  // summed up as customised.
  pms = Open(_strDescription);
  ASSERT_NE(pms, nullptr);
  // The mode goes from 2, its value on opening, to 0, a change that is still there when the screen
  // closes.
  dynamic_cast<CMultichoiceWidget *>(Row(pms, 2))->SelectChoice(0);
  {
    CLogLines ll;
    pms->Close(MC_BACK);
    EXPECT_TRUE(ll.HasSubstring("Customized quality: CPU speed="));
  }
  EXPECT_EQ(if_ppi->pi_iOptionIndex, -1);
  // A change undone before closing is none.
  pms = Open(_strDescription);
  ASSERT_NE(pms, nullptr);
  auto *pmw = dynamic_cast<CMultichoiceWidget *>(Row(pms, 2));
  // The mode is 0 when this screen opens, left so by the previous part, and goes to 1 and back to
  // 0. Selecting a choice raises the change flag, so the flag alone must not cause a save: the
  // values at closing have to differ from those at opening.
  pmw->SelectChoice(1);
  pmw->SelectChoice(0);
  {
    CLogLines ll;
    pms->Close(MC_BACK);
    EXPECT_FALSE(ll.HasSubstring("quality: "));
  }
}

TEST_F(CustomizeSettings, TheOptionsAdvancedButtonOpensTheAdvancedGraphicsOptions) {
  // This is the file the button's screen reads, so it has to be in place before the button acts.
  // Its three items account for the three rows expected at the end.
  cs_pftr->Write("Content/BrovikVimo/Config/AdvancedGfxOptions.xml", CstMenu(_strThreeRows));
  CMenuScreen *pmsOptions = menPushScreen("CMSOptions", nullptr);
  ASSERT_NE(pmsOptions, nullptr);
  auto *pbw = dynamic_cast<CButtonWidget *>(CWidget::FindChild(pmsOptions->ms_pwidRoot, IDENT("AdvancedOptions")));
  ASSERT_NE(pbw, nullptr);
  EXPECT_TRUE(pbw->IsEnabled());
  pbw->Act();
  // Acting on the button returns no screen, so the new one is taken from the top of the menus, and
  // the cast also checks that it is of the right class.
  auto *pms = dynamic_cast<CMSCustomizeSettings *>(menGetActiveScreen());
  ASSERT_NE(pms, nullptr);
  EXPECT_EQ(pms->ms_strMenuName, "RORUMenu.AdvancedOptions=Advanced Options");
  EXPECT_EQ(Rows(pms), 3);
}

TEST_F(CustomizeSettings, TheSampleDescriptionsGiveARowForEveryItemOfADeclaredVariable) {
  for (const char *strFile : {"AdvancedGfxOptions.xml", "CPU-options.xml", "GPU-options.xml", "TEX-options.xml"}) {
    const std::string strPath = std::string("Content/BrovikVimo/Config/") + strFile;
    // Read from the source tree and copied into the test's file root under the same content path,
    // where the screen looks for it.
    std::ifstream is(testSourcePath(("SampleContent/" + strPath).c_str()), std::ios::binary);
    std::ostringstream os;
    os << is.rdbuf();
    // A file that could not be opened reads as empty, and stopping here names it instead of
    // leaving a puzzling row count further down.
    ASSERT_FALSE(os.str().empty()) << strFile;
    cs_pftr->Write(strPath, os.str());
    // Collects every level from before the opening, so both searches below cover whatever was
    // logged while the rows were built.
    CLogLines ll(LL_ALL);
    CMSCustomizeSettings *pms = Open(strPath.c_str());
    ASSERT_NE(pms, nullptr) << strFile;
    // A lower bound only, so items can be added to the samples without touching the test. The next
    // check is the strict one: equal counts mean that no item was left without a row.
    EXPECT_GE(Rows(pms), 5) << strFile;
    EXPECT_EQ(Rows(pms), pms->ms_awcoItems.Count()) << strFile;
    for (INDEX i = 0; i < pms->ms_awcoItems.Count(); i++) {
      EXPECT_TRUE(cvarExists(pms->ms_awcoItems[i].wco_strName)) << strFile << " " << pms->ms_awcoItems[i].wco_strName;
    }
    EXPECT_FALSE(ll.HasSubstring("not declared")) << strFile;
    EXPECT_FALSE(ll.HasSubstring("Wrong encoding")) << strFile;
    menCloseAllScreens();
  }
}

}  // namespace
