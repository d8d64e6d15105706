// A widget's console-variable link: reading and setting the variable, the
// options of a value, and resetting the variables a file names.
#include "Game/Menus/Framework/Widget.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Fuzz/ResetCvarsFuzzing.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Calls/LevelContent.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <string>
#include <vector>

namespace {

INDEX wcl_iTestCount = 3;
FLOAT wcl_fTestLevel = 0.5f;
CString wcl_strTestName = "Player One";
CString wcl_strTestSecret = "open sesame";
INDEX wcl_iTestWatched = 2;
INDEX wcl_iTestConstant = 1;
INDEX _ctWclChanges = 0;
void WclCountChange(void) { _ctWclChanges++; }

constexpr ULONG ulTestCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
constexpr SDeclHint _adhWclWatched[] = {{"onChange_func", "WclCountChange"}};
constexpr SDeclRecord _adrWidgetCvarLinkTest[] = {
  mdGlobal("wcl_iTestCount", &wcl_iTestCount, "INDEX").Flags(ulTestCvar),
  mdGlobal("wcl_fTestLevel", &wcl_fTestLevel, "FLOAT").Flags(ulTestCvar),
  mdGlobal("wcl_strTestName", &wcl_strTestName, "CString").Flags(ulTestCvar),
  mdGlobal("wcl_strTestSecret", &wcl_strTestSecret, "CString").Flags(ulTestCvar | MDGF_SECRET),
  mdFunctionType<&WclCountChange>(0, "", "WclCountChange", "void"),
  mdFunctionGlobal<&WclCountChange>("WclCountChange", 0),
  mdGlobal("wcl_iTestWatched", &wcl_iTestWatched, "INDEX").Flags(ulTestCvar).Hints(_adhWclWatched),
  mdGlobal("wcl_iTestConstant", &wcl_iTestConstant, "INDEX").Flags(ulTestCvar | MDGF_CONSTANT),
};

}  // namespace

MD_DECLARE_BLOCK("WidgetCvarLinkTest", "WidgetCvarLinkTest", _adrWidgetCvarLinkTest);

namespace {

// The statements a main console is given, with their modes.
class CWclRecordingConsole : public CScriptInterface {
public:
  std::vector<std::string> rc_astrRun;
  std::vector<ULONG> rc_aulModes;
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void Start(EScriptEnvironment senv) override { si_senvEnvironment = senv; }
  void Stop(void) override {}
  void ReleaseObjectReference(ULONG) override {}
  BOOL IsEventNeeded(const ULONG *, const IDENT &) override { return FALSE; }
  void SignalEvent(const ULONG *, CScriptEvent *) override {}
  void SignalEventNoParams(const ULONG *, const IDENT &) override {}
  BOOL CheckSyntax(const char *, SScriptSyntaxError *) override { return TRUE; }
  BOOL RunChunkWithVariables(const char *, const CStaticStackArray<SScriptVariable> *, ULONG) override { return TRUE; }
  BOOL RunChunk(const char *strText, ULONG ulFlags) override {
    rc_astrRun.push_back(strText);
    rc_aulModes.push_back(ulFlags);
    return TRUE;
  }
  void SetCurrentTime(Time) override {}
  void ProcessSignaledFilters(Time) override {}
};

// A texture that a reload replaced by another.
class CWclReplacedTexture : public CStaticTexture {
public:
  CSmartObject *rt_psoSuccessor = nullptr;
  CSmartObject *Resolve(void) override { return rt_psoSuccessor; }
};

class WidgetCvarLink : public GameTypesFixture {
protected:
  CScriptInterface *wcl_psiMainWas = nullptr;
  CWidgetCvarLink wcl_wcl;

  void SetUp() override {
    GameTypesFixture::SetUp();
    sltDeclareScriptLua();
    if (modFindModule("WidgetCvarLinkTest") == nullptr) mdDeclareModule("WidgetCvarLinkTest");
    cvarTakeDefaultCopies();
    wcl_psiMainWas = conGetMainConsole();
    dbgRearmCodeGuardSites();
  }
  void TearDown() override {
    conSetMainConsole(wcl_psiMainWas);
    wcl_iTestCount = 3;
    wcl_fTestLevel = 0.5f;
    wcl_strTestName = "Player One";
    wcl_strTestSecret = "open sesame";
    wcl_iTestWatched = 2;
    wcl_iTestConstant = 1;
  }
  static CWidgetCvarOption Option(const char *strName, const char *strValue) {
    CWidgetCvarOption wco;
    wco.wco_strName = strName;
    wco.wco_strValue = strValue;
    return wco;
  }
};

TEST_F(WidgetCvarLink, SettingWritesTheOneVariableAsATypedLineWouldWithoutRunningALine) {
  CWclRecordingConsole rc;
  conSetMainConsole(&rc);
  _ctWclChanges = 0;
  // Whatever the case of the link's name, the declared variable is written;
  // a change runs its change handler once, a write of the same value none.
  wcl_wcl.wcl_strCvarName = "WCL_iTestWatched";
  wcl_wcl.SetValue("7");
  EXPECT_EQ(wcl_iTestWatched, 7);
  EXPECT_EQ(_ctWclChanges, 1);
  wcl_wcl.SetValue("7");
  EXPECT_EQ(_ctWclChanges, 1);
  // A value that a console line would split stays one value: a number that
  // is not a number leaves the variable, a text takes it whole.
  wcl_wcl.SetValue("8; wcl_iTestCount = 99");
  EXPECT_EQ(wcl_iTestWatched, 7);
  EXPECT_EQ(wcl_iTestCount, 3);
  wcl_wcl.wcl_strCvarName = "wcl_strTestName";
  wcl_wcl.SetValue("\"Sam\"; wcl_iTestCount = 99\nx");
  EXPECT_STREQ(wcl_strTestName, "\"Sam\"; wcl_iTestCount = 99\nx");
  EXPECT_EQ(wcl_iTestCount, 3);
  // A constant refuses, as the console refuses it.
  CLogLines ll;
  wcl_wcl.wcl_strCvarName = "wcl_iTestConstant";
  wcl_wcl.SetValue("5");
  EXPECT_EQ(wcl_iTestConstant, 1);
  EXPECT_TRUE(ll.Has("Attempted to write to a const variable (wcl_iTestConstant).\n"));
  // Nothing went through the console as a line.
  EXPECT_TRUE(rc.rc_astrRun.empty());
  // Without a main console nothing changes, and the code guard says so once.
  conSetMainConsole(nullptr);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  wcl_wcl.wcl_strCvarName = "wcl_iTestWatched";
  wcl_wcl.SetValue("9");
  wcl_wcl.SetValue("9");
  EXPECT_EQ(wcl_iTestWatched, 7);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

TEST_F(WidgetCvarLink, DefaultAndSavedValuesAreWrittenTheSameWay) {
  CWclRecordingConsole rc;
  conSetMainConsole(&rc);
  _ctWclChanges = 0;
  CHolderWidget hw;
  hw.LinkCvar("wcl_iTestWatched");
  CWidgetCvarLink *pwcl = hw.wid_pwclCvarLink;
  ASSERT_NE(pwcl, nullptr);
  wcl_iTestWatched = 40;
  pwcl->RestoreSavedValue();
  EXPECT_EQ(wcl_iTestWatched, 2);
  EXPECT_EQ(_ctWclChanges, 1);
  wcl_iTestWatched = 40;
  pwcl->SaveValue();
  EXPECT_STREQ(pwcl->wcl_strSavedValue, "40");
  pwcl->ResetToDefault();
  EXPECT_EQ(wcl_iTestWatched, 2);
  EXPECT_EQ(_ctWclChanges, 2);
  EXPECT_TRUE(pwcl->HasChanged());
  // A secret's default is its own value, not the mask it reads as.
  wcl_strTestSecret = "changed";
  CHolderWidget hwSecret;
  hwSecret.LinkCvar("wcl_strTestSecret");
  hwSecret.wid_pwclCvarLink->ResetToDefault();
  EXPECT_STREQ(wcl_strTestSecret, "open sesame");
  EXPECT_TRUE(rc.rc_astrRun.empty());
}

TEST_F(WidgetCvarLink, ValuesGoThroughTheConsoleAndComeBackAsText) {
  CTestLuaInterface tli(SENV_CONSOLE);
  conSetMainConsole(tli.tli_plsi.get());
  wcl_wcl.wcl_strCvarName = "wcl_fTestLevel";
  EXPECT_STREQ(wcl_wcl.GetValue(), "0.5");
  wcl_wcl.SetValue("0.25");
  EXPECT_EQ(wcl_fTestLevel, 0.25f);
  EXPECT_STREQ(wcl_wcl.GetValue(), "0.25");
  // A text stays the text, quotes, line feeds and all.
  wcl_wcl.wcl_strCvarName = "wcl_strTestName";
  wcl_wcl.SetValue("Sam \"Ace\"\nos.exit()");
  EXPECT_STREQ(wcl_strTestName, "Sam \"Ace\"\nos.exit()");
  // A variable that is not declared reads empty and says why.
  CLogLines ll;
  wcl_wcl.wcl_strCvarName = "wcl_fNoSuchVariable";
  EXPECT_STREQ(wcl_wcl.GetValue(), "");
  EXPECT_TRUE(ll.HasSubstring("Cannot get values for cvar wcl_fNoSuchVariable. The variable is not declared."));
}

TEST_F(WidgetCvarLink, ALinkKeepsTheValueAtLinkingAndCountsAsChangedWhileTheValueDiffers) {
  CHolderWidget hw;
  hw.LinkCvar("WCL_iTestCount");
  ASSERT_NE(hw.wid_pwclCvarLink, nullptr);
  EXPECT_STREQ(hw.wid_pwclCvarLink->wcl_strCvarName, "WCL_iTestCount");
  EXPECT_STREQ(hw.wid_pwclCvarLink->wcl_strSavedValue, "3");
  EXPECT_FALSE(hw.wid_pwclCvarLink->HasChanged());
  wcl_iTestCount = 4;
  EXPECT_TRUE(hw.wid_pwclCvarLink->HasChanged());
  wcl_iTestCount = 3;
  EXPECT_FALSE(hw.wid_pwclCvarLink->HasChanged());
  // A second link trips the guard once and keeps the first.
  CWidgetCvarLink *pwclFirst = hw.wid_pwclCvarLink;
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  hw.LinkCvar("wcl_fTestLevel");
  hw.LinkCvar("wcl_fTestLevel");
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_EQ(hw.wid_pwclCvarLink, pwclFirst);
  // A secret reads masked at linking and after: unchanged, it is not
  // reported; a name that is no variable keeps the empty value.
  CHolderWidget hwSecret, hwMissing;
  hwSecret.LinkCvar("wcl_strTestSecret");
  EXPECT_FALSE(hwSecret.wid_pwclCvarLink->HasChanged());
  hwMissing.LinkCvar("wcl_iNoSuchVariable");
  EXPECT_STREQ(hwMissing.wid_pwclCvarLink->wcl_strSavedValue, "");
  EXPECT_FALSE(hwMissing.wid_pwclCvarLink->HasChanged());
}

TEST_F(WidgetCvarLink, AValueFindsTheFirstOptionEqualIgnoringCaseOrWithinAHundredth) {
  CWidgetCvarOptionCollection wcoc;
  EXPECT_EQ(wcoc.FindOption("0.5"), -1);
  wcoc.wcoc_awcoItems.Push() = Option("Off", "Low");
  wcoc.wcoc_awcoItems.Push() = Option("Half", "0.5");
  wcoc.wcoc_awcoItems.Push() = Option("Half again", "0.50");
  wcoc.wcoc_awcoItems.Push() = Option("Full", "1");
  const struct {
    const char *strValue;
    INDEX iOption;
  } acases[] = {
    {"low", 0}, {"LOW", 0}, {"0.5", 1}, {"0.505", 1}, {"0.495", 1}, {"0.52", -1},
    {"1.0", 3}, {"1.009", 3}, {"0.98", -1}, {"High", -1}, {"", -1}, {"nan", -1},
  };
  for (const auto &c : acases) EXPECT_EQ(wcoc.FindOption(c.strValue), c.iOption) << c.strValue;
}

TEST_F(WidgetCvarLink, AnOptionOutsideTheCollectionHasNoNameOrImageAndTripsTheGuardOnce) {
  CWidgetCvarOptionCollection wcoc;
  wcoc.wcoc_awcoItems.Push() = Option("Low", "0");
  Ptr<CStaticTexture> ptxNew = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  CWclReplacedTexture *prtOld = memNewTypedObject<CWclReplacedTexture>(mdTypeOf<CStaticTexture>());
  Ptr<CStaticTexture> ptxOld(prtOld);
  prtOld->rt_psoSuccessor = ptxNew.Get();
  wcoc.wcoc_awcoItems[0].wco_ptxImage = prtOld;
  prtOld->so_ulFlags |= SOF_REPLACED;
  EXPECT_STREQ(wcoc.GetOptionName(0), "Low");
  // The reloaded texture, which the option keeps from now on.
  EXPECT_EQ(wcoc.GetOptionImage(0), ptxNew.Get());
  EXPECT_EQ(wcoc.wcoc_awcoItems[0].wco_ptxImage.ptr_pso, ptxNew.Get());
  prtOld->so_ulFlags &= ~SOF_REPLACED;

  const INDEX ctReports = dbgGetCodeGuardReportCount();
  for (INDEX i : {-1, 1, 1}) {
    EXPECT_STREQ(wcoc.GetOptionName(i), "") << i;
    EXPECT_EQ(wcoc.GetOptionImage(i), nullptr) << i;
  }
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 2);
}

TEST_F(WidgetCvarLink, ResettingFromAFileReturnsEveryNamedVariableToItsDefault) {
  CFileTestRoot ftr;
  // Hand-edited: a signature, CR LF ends, blanks around names, a comment,
  // lines without "=", a name that is no variable, and no last line end.
  ftr.Write("Temp/Options.ini", "\xEF\xBB\xBF"
                                "wcl_fTestLevel = 9\r\n"
                                "; wcl_iTestCount=7\r\n"
                                "wcl_iTestCount\r\n"
                                "  WCL_STRTESTNAME  =whatever=else\r\n"
                                "wcl_fNoSuchVariable=1\r\n"
                                "\r\n"
                                "wcl_strTestSecret=");
  CTestLuaInterface tli(SENV_CONSOLE);
  conSetMainConsole(tli.tli_plsi.get());
  wcl_fTestLevel = 2.0f;
  wcl_iTestCount = 7;
  wcl_strTestName = "Changed";
  wcl_strTestSecret = "changed too";
  CLogLines ll(LL_ERROR);
  menResetCvars("Temp/Options.ini");
  EXPECT_EQ(wcl_fTestLevel, 0.5f);
  EXPECT_STREQ(wcl_strTestName, "Player One");
  // A secret's default is its own, not the mask it is shown with.
  EXPECT_STREQ(wcl_strTestSecret, "open sesame");
  // Named only where no "=" follows it, or in a line the console takes for
  // no variable: left as it is.
  EXPECT_EQ(wcl_iTestCount, 7);
  EXPECT_EQ(ll.Lines().size(), 0u);

  // A file that cannot be opened: one error line, nothing changed.
  wcl_fTestLevel = 2.0f;
  menResetCvars("Temp/Missing.ini");
  EXPECT_EQ(ll.Lines().size(), 1u);
  EXPECT_EQ(wcl_fTestLevel, 2.0f);
}

TEST_F(WidgetCvarLink, ADamagedFileOnlyEverResetsDeclaredVariablesToTheirOwnDefaults) {
  CFileTestRoot ftr;
  CLogLines ll;  // damaged names are meant to be reported
  const std::string strSeed = "wcl_strTestName=\"x\"\r\nwcl_strTestSecret=1\nWCL_fTestLevel = 2\n"
                              "wcl_iTestCount=os.exit()\n";
  const std::vector<uint8_t> aubSeed(strSeed.begin(), strSeed.end());
  for (size_t ct = 0; ct <= aubSeed.size(); ct++) menfuzzResetCvars(aubSeed.data(), ct);
  for (size_t i = 0; i < aubSeed.size(); i++) {
    for (uint8_t ub : {(uint8_t)0, (uint8_t)'"', (uint8_t)'\n', (uint8_t)'=', (uint8_t)0xFF}) {
      std::vector<uint8_t> aub = aubSeed;
      aub[i] = ub;
      menfuzzResetCvars(aub.data(), aub.size());
    }
  }
  // Each run put back what it reset.
  EXPECT_STREQ(wcl_strTestName, "Player One");
  EXPECT_EQ(wcl_iTestCount, 3);
}

TEST_F(WidgetCvarLink, TheResetIsAConsoleFunctionThatLevelContentCannotCall) {
  CFileTestRoot ftr;
  ftr.Write("Temp/Level.ini", "wcl_iTestCount=1\n");
  CTestLuaInterface tli(SENV_CONSOLE);
  conSetMainConsole(tli.tli_plsi.get());
  wcl_iTestCount = 9;
  EXPECT_TRUE(tli->RunChunk("menResetCvars('Temp/Level.ini')", 0));
  EXPECT_EQ(wcl_iTestCount, 3);
  const CDeclaredGlobal *pdg = mdFindGlobal("menResetCvars");
  ASSERT_NE(pdg, nullptr);
  EXPECT_FALSE(mdIsCallableFromLevelContent(pdg));
}

}  // namespace
