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
  return "void main() { o_vColor = pc[" + std::to_string(i) + "]; }\n";
}

INDEX opt_ctProgressRuns = 0;
void CountingProgressRunner(INDEX ctSteps, FShaderProgressStep pfStep) {
  opt_ctProgressRuns++;
  for (INDEX i = 0; i < ctSteps; i++) pfStep(i);
}

class OGLProgramPretouch : public COGLProgramFixture {
protected:
  std::vector<INDEX> opt_aiPrograms;
  void TearDown() override {
    if (opf_pgd != nullptr) {
      for (const INDEX iProgram : opt_aiPrograms) opf_pgd->DeleteProgram(iProgram);
      opf_pgd->SetProgram(GFX_PIXEL_PROG, 0);
    }
    shaSetProgressRunner(nullptr);
    shaSetPretouchListFile(SHA_PRETOUCH_LIST_FILE);
    COGLProgramFixture::TearDown();
  }
  // Declares programs from the sources first to first + ct - 1.
  void Declare(INDEX iFirst, INDEX ct) {
    for (INDEX i = iFirst; i < iFirst + ct; i++) {
      opt_aiPrograms.push_back(opf_pgd->DeclarePixelProgram(PretouchSource(i).c_str(), "main", ""));
    }
  }
  INDEX CountFlag(ULONG ulFlag) const {
    INDEX ct = 0;
    for (const INDEX iProgram : opt_aiPrograms) ct += (gfxGetProgram(iProgram)->gp_ulFlags & ulFlag) ? 1 : 0;
    return ct;
  }
  static ULONG KeyOf(INDEX i) { return shaGetProgramKey(FALSE, PretouchSource(i).c_str(), "main", ""); }
};

TEST_F(OGLProgramPretouch, AnEmptyListCompilesNothingUpFront) {
  gfx_iShaderPretouching = 1;
  WriteFile("temp:/ShaderCache/Empty.lst", "");
  shaSetPretouchListFile("temp:/ShaderCache/Empty.lst");
  shaLoadPretouchList();
  Declare(0, 3);
  EXPECT_EQ(shaPrecompileShaders(FALSE), 3);
  for (const INDEX iProgram : opt_aiPrograms) EXPECT_EQ(gfxGetProgram(iProgram)->gp_ubState, GFXPS_SOURCE);
  // First use compiles, past the gate.
  opf_pgd->SetProgram(GFX_PIXEL_PROG, opt_aiPrograms[1]);
  EXPECT_EQ(gfxGetProgram(opt_aiPrograms[1])->gp_ubState, GFXPS_OBJECT);
  EXPECT_EQ(CountFlag(GFXPF_TOPRETOUCH), 0);
}

TEST_F(OGLProgramPretouch, OneListedProgramIsWarmedUpPerFrame) {
  gfx_iShaderPretouching = 1;
  gfx_ctShadersToPretouchPerFrame = 0;
  WriteFile("temp:/ShaderCache/Listed.lst", shaFormatKeyList({KeyOf(0), KeyOf(1), KeyOf(2), 0x12345678}).ConstData());
  shaSetPretouchListFile("temp:/ShaderCache/Listed.lst");
  shaLoadPretouchList();
  Declare(0, 4);
  shaPrecompileShaders(FALSE);
  EXPECT_EQ(gfxGetProgram(opt_aiPrograms[3])->gp_ubState, GFXPS_SOURCE);
  EXPECT_EQ(CountFlag(GFXPF_TOPRETOUCH), 3);
  for (INDEX iFrame = 1; iFrame <= 4; iFrame++) {
    shaPretouchShaders();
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
  EXPECT_EQ(opt_ctProgressRuns, 1);
  EXPECT_TRUE(ll.HasPrefix(std::to_string(ctServices + 3) + " shaders reloaded in "));
  for (const INDEX iProgram : opt_aiPrograms) EXPECT_EQ(gfxGetProgram(iProgram)->gp_ubState, GFXPS_OBJECT);

  Declare(20, 3);
  shaStartShadersForGame();
  EXPECT_EQ(opt_ctProgressRuns, 1);
  sha_bNoProgressBar = 2;
  Declare(30, 3);
  shaReloadAllShaders();
  EXPECT_EQ(opt_ctProgressRuns, 1);
}

}  // namespace
