// The precompile pass, the per-frame warm-up and the reload on the GL device.
#include "Engine/Graphics/Tests/Shader/ProgramsOGL/OGLProgramFixture.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/ShaderPrecompile.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/ShaderReload.h"
#include "Engine/Graphics/Shader/Programs/ProgramKey.h"

namespace {

// Sources that differ, so their keys differ.
std::string PretouchSource(INDEX i) {
  // The index lands in the text, so PretouchSource(3) reads pc[3]. The tests declare from
  // different starting numbers (0, 10, 20 and so on) to keep their programs apart.
  return "void main() { o_vColor = pc[" + std::to_string(i) + "]; }\n";
}

// Counts how often the bar is started, not its steps. Tests that use it set it to 0 themselves, as
// it outlives a test.
INDEX opt_ctProgressRuns = 0;
// Takes the place of the progress bar. It has to call every step from 0 to ctSteps - 1 itself,
// because the steps do the compiling.
void CountingProgressRunner(INDEX ctSteps, FShaderProgressStep pfStep) {
  opt_ctProgressRuns++;
  for (INDEX i = 0; i < ctSteps; i++) pfStep(i);
}

class OGLProgramPretouch : public COGLProgramFixture {
protected:
  std::vector<INDEX> opt_aiPrograms;
  void TearDown() override {
    // TearDown also runs after a skipped SetUp, when there is no device yet.
    if (opf_pgd != nullptr) {
      for (const INDEX iProgram : opt_aiPrograms) opf_pgd->DeleteProgram(iProgram);
      opf_pgd->SetProgram(GFX_PIXEL_PROG, 0);
    }
    shaSetProgressRunner(nullptr);
    // Must come before the base TearDown, which loads the pretouch list again and should read the
    // usual file, not the test's.
    shaSetPretouchListFile(SHA_PRETOUCH_LIST_FILE);
    COGLProgramFixture::TearDown();
  }
  // Declares programs from the sources first to first + ct - 1.
  void Declare(INDEX iFirst, INDEX ct) {
    for (INDEX i = iFirst; i < iFirst + ct; i++) {
      opt_aiPrograms.push_back(opf_pgd->DeclarePixelProgram(PretouchSource(i).c_str(), "main", ""));
    }
  }
  // Looks only at the programs this test has declared, so leftovers of earlier tests do not
  // disturb the count.
  INDEX CountFlag(ULONG ulFlag) const {
    INDEX ct = 0;
    for (const INDEX iProgram : opt_aiPrograms) ct += (gfxGetProgram(iProgram)->gp_ulFlags & ulFlag) ? 1 : 0;
    return ct;
  }
  // The arguments must match those in Declare, or the key would belong to another program.
  static ULONG KeyOf(INDEX i) { return shaGetProgramKey(FALSE, PretouchSource(i).c_str(), "main", ""); }
};

TEST_F(OGLProgramPretouch, AnEmptyListCompilesNothingUpFront) {
  gfx_iShaderPretouching = 1;
  WriteFile("temp:/ShaderCache/Empty.lst", "");
  shaSetPretouchListFile("temp:/ShaderCache/Empty.lst");
  shaLoadPretouchList();
  Declare(0, 3);
  // The result counts the three programs gone through, not those compiled: the loop below finds
  // them all still as source.
  EXPECT_EQ(shaPrecacheShaders(FALSE), 3);
  for (const INDEX iProgram : opt_aiPrograms) EXPECT_EQ(gfxGetProgram(iProgram)->gp_ubState, GFXPS_SOURCE);
  // First use compiles, past the gate.
  opf_pgd->SetProgram(GFX_PIXEL_PROG, opt_aiPrograms[1]);
  EXPECT_EQ(gfxGetProgram(opt_aiPrograms[1])->gp_ubState, GFXPS_OBJECT);
  EXPECT_EQ(CountFlag(GFXPF_TOPRETOUCH), 0);
}

TEST_F(OGLProgramPretouch, OneListedProgramIsWarmedUpPerFrame) {
  gfx_iShaderPretouching = 1;
  // Even with 0 per frame one program is warmed up in each call, as the loop below shows.
  gfx_ctShadersToPretouchPerFrame = 0;
  // Lists three of the four programs declared below, and one key that is meant to match none of
  // them.
  WriteFile("temp:/ShaderCache/Listed.lst", shaFormatKeyList({KeyOf(0), KeyOf(1), KeyOf(2), 0x12345678}).ConstData());
  shaSetPretouchListFile("temp:/ShaderCache/Listed.lst");
  shaLoadPretouchList();
  Declare(0, 4);
  shaPrecacheShaders(FALSE);
  EXPECT_EQ(gfxGetProgram(opt_aiPrograms[3])->gp_ubState, GFXPS_SOURCE);
  EXPECT_EQ(CountFlag(GFXPF_TOPRETOUCH), 3);
  for (INDEX iFrame = 1; iFrame <= 4; iFrame++) {
    shaPretouchShaders();
    // The count goes 1, 2, 3 and stays at 3 in the fourth frame, when no flagged program is left.
    EXPECT_EQ(CountFlag(GFXPF_PRETOUCHED), std::min<INDEX>(iFrame, 3)) << iFrame;
  }
  // A program compiled at first use is never warmed up.
  opf_pgd->SetProgram(GFX_PIXEL_PROG, opt_aiPrograms[3]);
  shaPretouchShaders();
  EXPECT_EQ(gfxGetProgram(opt_aiPrograms[3])->gp_ulFlags & GFXPF_PRETOUCHED, 0u);
}

TEST_F(OGLProgramPretouch, AReloadWithNoProgressBarOneShowsTheBarAndTheStartDoesNot) {
  // A reload restarts the shader services of every module the process has
  // declared (none in a fresh one) and counts their programs too. A first
  // reload compiles what earlier tests left declared; the next one gives the
  // services' own count.
  sha_bNoProgressBar = 2;
  shaReloadAllShaders();
  const INDEX ctServices = shaReloadAllShaders();
  shaSetProgressRunner(CountingProgressRunner);
  opt_ctProgressRuns = 0;
  sha_bNoProgressBar = 1;
  Declare(10, 3);
  CLogLines ll;
  EXPECT_EQ(shaReloadAllShaders(), ctServices + 3);
  // One run serves the whole reload, however many programs it compiles.
  EXPECT_EQ(opt_ctProgressRuns, 1);
  EXPECT_TRUE(ll.HasPrefix(std::to_string(ctServices + 3) + " shaders reloaded in "));
  for (const INDEX iProgram : opt_aiPrograms) EXPECT_EQ(gfxGetProgram(iProgram)->gp_ubState, GFXPS_OBJECT);

  Declare(20, 3);
  shaStartShadersForGame();
  // At the start for the game the value 1 does hide the bar, so the count has not moved.
  EXPECT_EQ(opt_ctProgressRuns, 1);
  // 2 hides the bar for a reload as well.
  sha_bNoProgressBar = 2;
  Declare(30, 3);
  shaReloadAllShaders();
  EXPECT_EQ(opt_ctProgressRuns, 1);
}

TEST_F(OGLProgramPretouch, PrecachingCompilesAheadByDefault) {
  // 1: programs are compiled before the game starts, not at their first use.
  EXPECT_EQ(sha_bPrecacheShaders, 1);
}

TEST_F(OGLProgramPretouch, ThePrecacheSettingIsClampedAndStoredBack) {
  // The fixture does not save this setting, so the test puts it back itself at its end.
  const INDEX iOldPrecache = sha_bPrecacheShaders;
  sha_bCompileNonPretouched = TRUE;
  Declare(40, 2);
  // Below the range: it is clamped to 0, which compiles nothing and leaves both programs waiting.
  sha_bPrecacheShaders = -1;
  EXPECT_EQ(shaPrecacheShaders(FALSE), 0);
  EXPECT_EQ(sha_bPrecacheShaders, 0);
  EXPECT_EQ(shaCountProgramsToPrecache(), 2);
  for (const INDEX iProgram : opt_aiPrograms) EXPECT_EQ(gfxGetProgram(iProgram)->gp_ubState, GFXPS_SOURCE);

  // Above the range: it is clamped to 2, and both waiting programs get compiled.
  sha_bPrecacheShaders = 5;
  EXPECT_EQ(shaPrecacheShaders(FALSE), 2);
  EXPECT_EQ(sha_bPrecacheShaders, 2);
  EXPECT_EQ(shaCountProgramsToPrecache(), 0);
  EXPECT_FALSE(shaIsPrecaching());
  for (const INDEX iProgram : opt_aiPrograms) EXPECT_EQ(gfxGetProgram(iProgram)->gp_ubState, GFXPS_OBJECT);
  sha_bPrecacheShaders = iOldPrecache;
  sha_bCompileNonPretouched = FALSE;
}

TEST_F(OGLProgramPretouch, TwoPendingProgramsAreCompiledWithoutTheProgressBar) {
  const INDEX iOldPrecache = sha_bPrecacheShaders;
  sha_bPrecacheShaders = 1;
  sha_bCompileNonPretouched = TRUE;
  shaSetProgressRunner(CountingProgressRunner);
  opt_ctProgressRuns = 0;
  // The run count is not set back after this call, so it too must do its work without the bar.
  shaCompilePendingPrograms();  // what earlier tests left declared
  Declare(50, 2);
  EXPECT_EQ(shaPrecacheShaders(TRUE), 2);
  EXPECT_EQ(opt_ctProgressRuns, 0);
  for (const INDEX iProgram : opt_aiPrograms) EXPECT_EQ(gfxGetProgram(iProgram)->gp_ubState, GFXPS_OBJECT);
  // A third one brings the bar.
  Declare(60, 3);
  // Gives 3 and not 5, because the two programs from before are compiled already. Three waiting
  // programs are enough for the bar, two were not.
  EXPECT_EQ(shaPrecacheShaders(TRUE), 3);
  EXPECT_EQ(opt_ctProgressRuns, 1);
  sha_bPrecacheShaders = iOldPrecache;
  sha_bCompileNonPretouched = FALSE;
}

TEST_F(OGLProgramPretouch, AMissingListLeavesTheListEmpty) {
  gfx_iShaderPretouching = 1;
  WriteFile("temp:/ShaderCache/Some.lst", shaFormatKeyList({0x12345678}).ConstData());
  shaSetPretouchListFile("temp:/ShaderCache/Some.lst");
  shaLoadPretouchList();
  // The list has to hold something first; otherwise the last check could not tell a cleared list
  // from one never filled.
  EXPECT_EQ(shaGetPretouchList().size(), 1u);
  shaSetPretouchListFile("temp:/ShaderCache/Missing.lst");
  shaLoadPretouchList();
  EXPECT_TRUE(shaGetPretouchList().empty());
}

}  // namespace
