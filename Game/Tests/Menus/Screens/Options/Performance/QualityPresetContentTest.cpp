// The sample content's quality presets and detection script, run through a
// Lua main console as the program runs them: every preset assigns declared
// variables that read back as written, the five files of a category assign
// the same variables, and the script picks the levels from the system
// report and executes their presets.

#include "Game/Menus/Framework/Services/CvarPresetFiles.h"
#include "Game/Menus/Screens/Options/Performance/QualitySummary.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Tests/SourceRoot.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/System/QualityAutoDetect.h"
#include "Engine/Core/System/SystemReportVariables.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/ShaderRegistry.h"
#include "Engine/Graphics/Texture/TextureReload.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Copies the sample content's presets and detection script into a temporary file root, runs them
// under a Lua main console and compares the variables they leave with the files. The fixture
// records the preset variables, levels, system figures and reload flags before a test and puts
// them back afterwards, so the tests may execute presets freely. Categories are addressed by index
// throughout, in the order CPU, GPU, TEX, and the level arrays follow the same order. One test
// checks the preset files against each other, the other feeds made-up hardware figures to the
// detection.
const char *const _astrKinds[3] = {"CPU", "GPU", "TEX"};

// Levels count from 0 in the variables but from 1 in the file names: PresetFile(1, 3) gives
// "Content/BrovikVimo/Config/GPU-QL4.cfg".
std::string PresetFile(INDEX iKind, INDEX iLevel) {
  return std::string("Content/BrovikVimo/Config/") + _astrKinds[iKind] + "-QL" + std::to_string(iLevel + 1) + ".cfg";
}

// Keeps the order of the array, so comparing two results checks the order of the variables as well
// as their names. An empty array gives an empty vector, which the tests use for "no differences".
std::vector<std::string> Names(const CStaticStackArray<CWidgetCvarOption> &awco) {
  std::vector<std::string> astr;
  for (INDEX i = 0; i < awco.Count(); i++) astr.push_back(awco[i].wco_strName.ConstData());
  return astr;
}

class QualityPresetContent : public GameTypesFixture {
protected:
  CFileTestRoot qpc_ftr;
  // The main console is set to a raw pointer into this object, so the old console has to be put
  // back before this is freed.
  std::unique_ptr<CTestLuaInterface> qpc_ptli;
  CScriptInterface *qpc_psiMainWas = nullptr;
  // Every preset-controlled variable with its value before the test.
  CStaticStackArray<CWidgetCvarOption> qpc_awcoWere;
  // Indexed like _astrKinds: CPU speed, GPU speed, GPU memory.
  INDEX qpc_aiLevelsWere[3] = {0, 0, 0};
  CString qpc_strSetupWas;
  INDEX qpc_ctCoresWas = 0, qpc_iMHzWas = 0;
  SLONG qpc_slRAMWas = 0;
  ULONG qpc_ulVideoMemoryWas = 0;
  BOOL qpc_bTextureReloadWas = FALSE, qpc_bShaderReloadWas = FALSE;

  // The order matters: the files are copied before their assignments are read, and the old values
  // are recorded before a test can execute a preset. The Lua console is installed last, once the
  // console to put back is known.
  void SetUp(void) override {
    GameTypesFixture::SetUp();
    mdDeclareModuleBlocks("ProcRender");
    sltDeclareScriptLua();
    // The variables' value texts need their default copies.
    cvarTakeDefaultCopies();
    for (INDEX iKind = 0; iKind < 3; iKind++) {
      for (INDEX iLevel = 0; iLevel < 5; iLevel++) Copy(PresetFile(iKind, iLevel));
    }
    Copy(PRJ_AUTODETECT_SCRIPT);
    // The Lowest file of a category is enough to learn the variable names, because the first test
    // holds the five files of a category to the same names.
    for (INDEX iKind = 0; iKind < 3; iKind++) cvarReadFileAssignments(PresetFile(iKind, 0).c_str(), qpc_awcoWere);
    // Replaces the values read from the files with the current ones. Without it TearDown would
    // execute the Lowest presets instead of restoring what was there.
    cvarReadCurrentValues(qpc_awcoWere);
    qpc_aiLevelsWere[0] = prj_iCPUSpeed, qpc_aiLevelsWere[1] = prj_iGPUSpeed, qpc_aiLevelsWere[2] = prj_iGPUMemory;
    qpc_strSetupWas = prj_strLastAutoDetectSetup;
    qpc_ctCoresWas = sys_ctCPUCores, qpc_iMHzWas = sys_iCPUMHz, qpc_slRAMWas = sys_slRAMPhysMB;
    qpc_ulVideoMemoryWas = gfx_ulVideoMemoryMB;
    qpc_bTextureReloadWas = gfx_bRequiredTextureReload, qpc_bShaderReloadWas = gfx_bRequiredShaderReload;
    qpc_psiMainWas = conGetMainConsole();
    qpc_ptli = std::make_unique<CTestLuaInterface>(SENV_CONSOLE);
    conSetMainConsole(qpc_ptli->tli_plsi.get());
  }
  void TearDown(void) override {
    // Runs while the test's console is still the main one. It also comes before the reload flags
    // are restored, since assigning a variable such as the texture size can itself raise a reload
    // request.
    cvarExecuteAssignments(qpc_awcoWere);
    conSetMainConsole(qpc_psiMainWas);
    qpc_ptli.reset();
    prj_iCPUSpeed = qpc_aiLevelsWere[0], prj_iGPUSpeed = qpc_aiLevelsWere[1], prj_iGPUMemory = qpc_aiLevelsWere[2];
    prj_strLastAutoDetectSetup = qpc_strSetupWas;
    sys_ctCPUCores = qpc_ctCoresWas, sys_iCPUMHz = qpc_iMHzWas, sys_slRAMPhysMB = qpc_slRAMWas;
    gfx_ulVideoMemoryMB = qpc_ulVideoMemoryWas;
    gfx_bRequiredTextureReload = qpc_bTextureReloadWas, gfx_bRequiredShaderReload = qpc_bShaderReloadWas;
  }
  // The sample content's file, into the test's root.
  void Copy(const std::string &strFile) {
    // Binary mode keeps the bytes as they are, so the copy has the same line ends as the source.
    std::ifstream is(testSourcePath(("SampleContent/" + strFile).c_str()), std::ios::binary);
    // A fatal failure only leaves Copy; SetUp goes on with the next file and the test is reported
    // as failed with the name of this one.
    ASSERT_TRUE(is.good()) << strFile;
    std::ostringstream os;
    os << is.rdbuf();
    qpc_ftr.Write(strFile, os.str());
  }
};

TEST_F(QualityPresetContent, EveryPresetAssignsDeclaredVariablesThatReadBackAsWritten) {
  for (INDEX iKind = 0; iKind < 3; iKind++) {
    CStaticStackArray<CWidgetCvarOption> awcoLowest;
    cvarReadFileAssignments(PresetFile(iKind, 0).c_str(), awcoLowest);
    // A lower bound keeps the name comparison below meaningful: five empty files would otherwise
    // agree with each other.
    EXPECT_GE(awcoLowest.Count(), 5) << _astrKinds[iKind];
    for (INDEX iLevel = 0; iLevel < 5; iLevel++) {
      const std::string strFile = PresetFile(iKind, iLevel);
      CStaticStackArray<CWidgetCvarOption> awco;
      cvarReadFileAssignments(strFile.c_str(), awco);
      // The levels of a category compare like with like.
      EXPECT_EQ(Names(awco), Names(awcoLowest)) << strFile;
      for (INDEX i = 0; i < awco.Count(); i++) {
        EXPECT_NE(cvarFindDeclared(awco[i].wco_strName), nullptr) << strFile << " " << awco[i].wco_strName.ConstData();
      }
      // Made anew for each file, so a message is charged to the preset that caused it.
      CLogLines ll(LL_ERROR | LL_WARNING);
      cvarExecuteFile(strFile.c_str());
      EXPECT_EQ(ll.Lines(), std::vector<std::string>{}) << strFile;
      CStaticStackArray<CWidgetCvarOption> awcoDifferences;
      // The file was just executed, so a variable listed here did not take its value as written,
      // for example because it was clamped or rounded.
      cvarCompareWithFile(strFile.c_str(), awcoDifferences);
      EXPECT_EQ(Names(awcoDifferences), std::vector<std::string>{}) << strFile;
    }
  }
  // The levels differ: the quality goes somewhere between Lowest and Ultra.
  for (INDEX iKind = 0; iKind < 3; iKind++) {
    // The loop above leaves each category at Ultra, so Lowest has to run again first. Comparing
    // that state with the QL5 file then lists the variables in which the two ends differ.
    cvarExecuteFile(PresetFile(iKind, 0).c_str());
    CStaticStackArray<CWidgetCvarOption> awcoDifferences;
    cvarCompareWithFile(PresetFile(iKind, 4).c_str(), awcoDifferences);
    EXPECT_GE(awcoDifferences.Count(), 3) << _astrKinds[iKind];
  }
}

TEST_F(QualityPresetContent, TheDetectionScriptPicksTheLevelsFromTheSystemReport) {
  struct SCase {
    const char *c_strCase;
    INDEX c_ctCores, c_iMHz;
    ULONG c_ulVideoMB;
    SLONG c_slRAMMB;
    // Expected levels from 0 to 4, so a 4 stands for the QL5 file and the 1 of the modest
    // machine's CPU for CPU-QL2.cfg.
    INDEX c_aiLevels[3];
    const char *c_strSetup;
  } acase[] = {
    {"a strong machine", 8, 3000, 4096, 16384, {4, 4, 4}, "CPU=4, GPU=4, TEX=4"},
    {"a modest machine", 2, 1500, 512, 4096, {1, 2, 2}, "CPU=1, GPU=2, TEX=2"},
    {"little system memory", 4, 2500, 2048, 1024, {3, 1, 4}, "CPU=3, GPU=1, TEX=4"},
    {"nothing known", 0, 0, 0, 0, {2, 2, 2}, "CPU=2, GPU=2, TEX=2"},
  };
  for (const SCase &c : acase) {
    sys_ctCPUCores = c.c_ctCores, sys_iCPUMHz = c.c_iMHz;
    gfx_ulVideoMemoryMB = c.c_ulVideoMB, sys_slRAMPhysMB = c.c_slRAMMB;
    // No case expects level 0, so a level the script failed to set shows up as a mismatch.
    prj_iCPUSpeed = prj_iGPUSpeed = prj_iGPUMemory = 0;
    CLogLines ll(LL_ERROR);
    // Forced, because the setup text left by the previous case would otherwise keep the old
    // levels, as the end of this test shows.
    EXPECT_TRUE(prjAutoDetectQuality(TRUE)) << c.c_strCase;
    EXPECT_EQ(ll.Lines(), std::vector<std::string>{}) << c.c_strCase;
    const INDEX aiLevels[3] = {prj_iCPUSpeed, prj_iGPUSpeed, prj_iGPUMemory};
    for (INDEX iKind = 0; iKind < 3; iKind++) {
      EXPECT_EQ(aiLevels[iKind], c.c_aiLevels[iKind]) << c.c_strCase << " " << _astrKinds[iKind];
      // The chosen level's preset ran.
      CStaticStackArray<CWidgetCvarOption> awcoDifferences;
      // Checking the level numbers alone would miss a script that sets a level without executing
      // its preset.
      cvarCompareWithFile(PresetFile(iKind, c.c_aiLevels[iKind]).c_str(), awcoDifferences);
      EXPECT_EQ(Names(awcoDifferences), std::vector<std::string>{}) << c.c_strCase << " " << _astrKinds[iKind];
    }
    EXPECT_STREQ(prj_strLastAutoDetectSetup, c.c_strSetup) << c.c_strCase;
  }
  // A setup chosen before stays without the force: the levels are the
  // player's.
  sys_ctCPUCores = 16, sys_iCPUMHz = 4000;
  // Differs from the 2 of the last case, and the figures above are stronger than those that gave
  // level 4 in the first case. A detection that ran after all would therefore move the level away
  // from 1.
  prj_iCPUSpeed = 1;
  // Keeping an earlier setup counts as success too, so the result does not tell whether the script
  // ran.
  EXPECT_TRUE(prjAutoDetectQuality(FALSE));
  EXPECT_EQ(prj_iCPUSpeed, 1);
  EXPECT_STREQ(prj_strLastAutoDetectSetup, "CPU=2, GPU=2, TEX=2");
}

}  // namespace
