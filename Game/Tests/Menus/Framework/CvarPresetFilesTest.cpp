// Files of console-variable assignments: reading them into records,
// comparing them with the variables, and running them through the console.
#include "Game/Menus/Framework/Services/CvarPresetFiles.h"
#include "Game/Menus/Screens/Fuzz/Options/PresetFileFuzzing.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Reflection/Calls/LevelContent.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <string>
#include <vector>

namespace {

// TearDown writes these start values back by hand, so a change here has to be made there too.
FLOAT cpf_fTestDetail = 1.0f;
INDEX cpf_iTestShadows = 2;

constexpr ULONG _ulCpfTestCvar = MDGF_CONSOLEVAR | MDGF_CONSOLEMARK;
constexpr SDeclRecord _adrCvarPresetFilesTest[] = {
  mdGlobal("cpf_fTestDetail", &cpf_fTestDetail, "FLOAT").Flags(_ulCpfTestCvar),
  mdGlobal("cpf_iTestShadows", &cpf_iTestShadows, "INDEX").Flags(_ulCpfTestCvar),
};

}  // namespace

// The module name must be the one SetUp looks for and declares, or the two variables stay unknown
// to the console.
MD_DECLARE_BLOCK("CvarPresetFilesTest", "CvarPresetFilesTest", _adrCvarPresetFilesTest);

namespace {

// A preset as written by hand: a signature, CR LF ends, blanks, a line
// without "=", a name that is no variable, and no last line end.
constexpr const char *_strCpfPreset = "\xEF\xBB\xBF"
                                      "cpf_fTestDetail = 1.1;\r\n"
                                      "; a comment\r\n"
                                      "  cpf_iTestShadows=2 ;\r\n"
                                      "cpf_fNoSuchVariable = 3;\r\n"
                                      "cpf_iTestShadows";

class CvarPresetFiles : public GameTypesFixture {
protected:
  CScriptInterface *cpf_psiMainWas = nullptr;
  void SetUp() override {
    GameTypesFixture::SetUp();
    sltDeclareScriptLua();
    if (modFindModule("CvarPresetFilesTest") == nullptr) mdDeclareModule("CvarPresetFilesTest");
    cpf_psiMainWas = conGetMainConsole();
    // Guard sites that have already reported are armed again, as the executing test counts on one
    // new report.
    dbgRearmCodeGuardSites();
  }
  void TearDown() override {
    conSetMainConsole(cpf_psiMainWas);
    cpf_fTestDetail = 1.0f;
    cpf_iTestShadows = 2;
  }
  // Flattens each record to "name|value|default value", so a whole list compares at once. Empty
  // fields keep their bars: a record with only a name reads "kept||".
  static std::vector<std::string> Records(const CStaticStackArray<CWidgetCvarOption> &awco) {
    std::vector<std::string> astr;
    for (INDEX i = 0; i < awco.Count(); i++) {
      astr.push_back(std::string(awco[i].wco_strName.ConstData()) + "|" + awco[i].wco_strValue.ConstData() + "|" +
                     awco[i].wco_strDefaultQualityValue.ConstData());
    }
    return astr;
  }
};

TEST_F(CvarPresetFiles, AssignmentsReadAsNameAndValueWithoutTheSemicolon) {
  CFileTestRoot ftr;
  ftr.Write("Temp/Preset.cfg", _strCpfPreset);
  CStaticStackArray<CWidgetCvarOption> awco;
  // An entry made beforehand shows that reading appends to the list and does not clear it.
  awco.Push().wco_strName = "kept";
  cvarReadFileAssignments("Temp/Preset.cfg", awco);
  // Five lines give three records: the comment and the last line, which has no "=", give none. The
  // signature does not become part of the first name, and blanks around name and value are
  // dropped.
  EXPECT_EQ(Records(awco), (std::vector<std::string>{"kept||", "cpf_fTestDetail|1.1|", "cpf_iTestShadows|2|",
                                                      "cpf_fNoSuchVariable|3|"}));
  // The values as they are now; a variable that is not declared reads empty.
  cpf_fTestDetail = 0.25f;
  cvarReadCurrentValues(awco);
  EXPECT_EQ(Records(awco)[1], "cpf_fTestDetail|0.25|");
  EXPECT_EQ(Records(awco)[3], "cpf_fNoSuchVariable||");
  // The values were just read from the variables, so nothing differs, not even the two names
  // without a variable. Setting the shadows to 3 against the recorded 2 then makes a difference.
  EXPECT_FALSE(cvarAnyDiffers(awco));
  cpf_iTestShadows = 3;
  EXPECT_TRUE(cvarAnyDiffers(awco));
}

TEST_F(CvarPresetFiles, ComparingListsOnlyVariablesThatDifferByMoreThanAHundredThousandth) {
  CFileTestRoot ftr;
  ftr.Write("Temp/Preset.cfg", _strCpfPreset);
  struct SCase {
    FLOAT fDetail;
    INDEX iShadows;
    std::vector<std::string> astrExpected;
  };
  // The variable that is not declared reads as 0 against 3.
  const std::string strMissing = "cpf_fNoSuchVariable||3";
  // The second field is the variable's value now, the third the file's. 1.100001 is about 0.000001
  // away from 1.1, under the limit of 0.00001, and is not listed; 1.2 is 0.1 away and is.
  const SCase acs[] = {
    {1.1f, 2, {strMissing}},
    {1.100001f, 2, {strMissing}},
    {1.2f, 2, {"cpf_fTestDetail|1.2|1.1", strMissing}},
    {1.1f, 4, {"cpf_iTestShadows|4|2", strMissing}},
  };
  for (const SCase &cs : acs) {
    cpf_fTestDetail = cs.fDetail;
    cpf_iTestShadows = cs.iShadows;
    CStaticStackArray<CWidgetCvarOption> awco;
    cvarCompareWithFile("Temp/Preset.cfg", awco);
    EXPECT_EQ(Records(awco), cs.astrExpected) << cs.fDetail << " " << cs.iShadows;
  }
}

TEST_F(CvarPresetFiles, AFileThatCannotBeReadLogsOneErrorAndKeepsTheEntriesMadeSoFar) {
  CFileTestRoot ftr;
  CStaticStackArray<CWidgetCvarOption> awco;
  awco.Push().wco_strName = "cpf_fTestDetail";
  CLogLines ll(LL_ERROR);
  cvarCompareWithFile("Temp/Missing.cfg", awco);
  cvarReadFileAssignments("Temp/Missing.cfg", awco);
  // One error from each of the two calls, and the entry made before them is still the only one.
  EXPECT_EQ(ll.Lines().size(), 2u);
  EXPECT_EQ(awco.Count(), 1);
}

TEST_F(CvarPresetFiles, ExecutingRunsEachAssignmentLineThroughTheMainConsole) {
  CFileTestRoot ftr;
  ftr.Write("Temp/Preset.cfg", _strCpfPreset);
  CTestLuaInterface tli(SENV_CONSOLE);
  conSetMainConsole(tli.tli_plsi.get());
  // Both start away from the file's values, so an assignment that did not run would show.
  cpf_fTestDetail = 0.5f;
  cpf_iTestShadows = 0;
  // The console function, as a console line calls it.
  EXPECT_TRUE(tli->RunChunk("menExecuteCvars('Temp/Preset.cfg')", 0));
  EXPECT_FLOAT_EQ(cpf_fTestDetail, 1.1f);
  EXPECT_EQ(cpf_iTestShadows, 2);
  // Records written back as assignments.
  CStaticStackArray<CWidgetCvarOption> awco;
  awco.Push().wco_strName = "cpf_iTestShadows";
  awco[0].wco_strValue = "5";
  cvarExecuteAssignments(awco);
  EXPECT_EQ(cpf_iTestShadows, 5);
  // Level content cannot run preset files.
  const CDeclaredGlobal *pdg = mdFindGlobal("menExecuteCvars");
  ASSERT_NE(pdg, nullptr);
  EXPECT_FALSE(mdIsCallableFromLevelContent(pdg));
  // Without a main console nothing runs, and the code guard says so.
  CLogLines ll;
  conSetMainConsole(nullptr);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  cvarExecuteFile("Temp/Preset.cfg");
  // Still 5 from the records above, not the file's 2, so no line of the file ran.
  EXPECT_EQ(cpf_iTestShadows, 5);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

TEST_F(CvarPresetFiles, DamagedFilesAreReadComparedAndRunLineByLineWithoutChangingAVariable) {
  CFileTestRoot ftr;
  CLogLines ll;  // damaged lines may report themselves
  cvarTakeDefaultCopies();
  // The first line end closes the preset's unfinished last line, so the doubled "=" and the lone
  // "=" each stand on a line of their own.
  const std::string strSeed = std::string(_strCpfPreset) + "\ncpf_fTestDetail==;\n=\n";
  const std::vector<uint8_t> aubSeed(strSeed.begin(), strSeed.end());
  // Cuts the seed at each length from 0 to the whole, so the empty file and cuts inside the
  // signature or in the middle of a name or value are covered.
  for (size_t ct = 0; ct <= aubSeed.size(); ct++) menfuzzPresetFile(aubSeed.data(), ct);
  for (size_t i = 0; i < aubSeed.size(); i++) {
    // Each byte in turn is replaced by a zero, a separator, a line end, a semicolon or 0xFF. A
    // fresh copy of the seed is taken each time, so at most one byte is damaged and the length
    // stays the same.
    for (uint8_t ub : {(uint8_t)0, (uint8_t)'=', (uint8_t)'\n', (uint8_t)';', (uint8_t)0xFF}) {
      std::vector<uint8_t> aub = aubSeed;
      aub[i] = ub;
      menfuzzPresetFile(aub.data(), aub.size());
    }
  }
}

}  // namespace
