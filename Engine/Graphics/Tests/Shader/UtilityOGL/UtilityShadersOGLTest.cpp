// The engine's utility programs on the GL device: every program compiles,
// and the default shader fills a surface in its colour.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Modules/ModuleFiles.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Programs/Pretouch/PretouchVariables.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Utility/DefaultShader.h"
#include "Engine/Graphics/Shader/Utility/UtilityPrograms.h"
#include <gtest/gtest.h>

namespace {

class UtilityShadersOGL : public testing::Test {
protected:
  CGfxDeviceOGL *uso_pgd = nullptr;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    uso_pgd = COGLTestEnvironment::Device();
    ASSERT_NE(uso_pgd, nullptr);
    shaRegisterEngineSources();
    modCreateEngineModuleFile();
  }
};

// Each program of a source, made as its service makes it.
struct SUsoProgram {
  const char *up_strSource;
  const char *up_strEntry;
  BOOL up_bVertex;
  const char *up_strMacros;
};

}  // namespace

TEST_F(UtilityShadersOGL, EveryProgramCompiles) {
  static const char *const strDefault = "Engine/Graphics/Shader/DefaultShaders.sh";
  static const char *const strMetrics = "Engine/Graphics/Shader/TextureMetricsShader.sh";
  static const char *const strBlur = "Engine/Graphics/Shader/BlurShaders.sh";
  static const char *const strSimple = "Engine/Graphics/Shader/SimpleShaders.sh";
  static const char *const strHeight = "Engine/Graphics/Texture/Bakers/Shaders/HeightShader.sh";
  static const char *const strSlope = "Engine/Graphics/Texture/Bakers/Shaders/SlopeShader.sh";
  const SUsoProgram aupPrograms[] = {
    {strDefault, "defaultVS", TRUE, ""},
    {strDefault, "defaultPS", FALSE, ""},
    {strMetrics, "texmetVS", TRUE, ""},
    {strMetrics, "texmetPS", FALSE, ""},
    {"Engine/Graphics/Color/ColorConvShader.psh", "mainPS", FALSE, ""},
    {strSimple, "simpleVS", TRUE, ""},
    {strSimple, "simplePS", FALSE, ""},
    {strSimple, "nakedVS", TRUE, ""},
    {strSimple, "nakedPS", FALSE, ""},
    {strHeight, "mainVS", TRUE, ""},
    {strHeight, "mainPS", FALSE, ""},
    {strSlope, "mainVS", TRUE, ""},
    {strSlope, "mainPS", FALSE, ""},
    {strBlur, "BlurVS", TRUE, "STRETCHING=0;POINT_SAMPLING=0;"},
    {strBlur, "BlurPS", FALSE, "STRETCHING=0;POINT_SAMPLING=0;"},
    {strBlur, "BlurPS", FALSE, "STRETCHING=0;POINT_SAMPLING=1;"},
    {strBlur, "BlurPS", FALSE, "STRETCHING=1;POINT_SAMPLING=0;"},
    {strBlur, "BlurPS", FALSE, "STRETCHING=1;POINT_SAMPLING=1;"},
  };
  for (const SUsoProgram &up : aupPrograms) {
    CString strText;
    ASSERT_TRUE(shaReadProgramSource(up.up_strSource, strText)) << up.up_strSource;
    CLogLines ll(LL_ERROR | LL_WARNING);
    const INDEX iProgram = up.up_bVertex ? uso_pgd->CreateVertexProgram(strText, up.up_strEntry, up.up_strMacros)
                                         : uso_pgd->CreatePixelProgram(strText, up.up_strEntry, up.up_strMacros);
    std::string strLog;
    for (const std::string &str : ll.Lines()) strLog += str;
    EXPECT_NE(iProgram, 0) << up.up_strSource << " " << up.up_strEntry << " " << up.up_strMacros << "\n" << strLog;
    uso_pgd->DeleteProgram(iProgram);
  }
}

TEST_F(UtilityShadersOGL, DefaultShaderFillsInItsColour) {
  svcStartDefaultShader();
  CShader *psh = sha_dssDefaultShader.dss_pshShader.Get();
  ASSERT_NE(psh, nullptr);
  const std::vector<ULONG> aul = gfxTestDrawAndGrab(16, 16, [psh](CDrawPort *pdp) {
    CDrawingScope ds;
    gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
    gfxTestBeginOpaqueDrawing(gfx_pGfxDevice, 0xFF000000UL);
    static const FLOAT afQuad[12] = {2, 2, 0, 2, 14, 0, 14, 14, 0, 14, 2, 0};
    static const UWORD auwIndices[6] = {0, 1, 2, 0, 2, 3};
    shaResetStreams();
    shaSetPrimitives(GFX_TRIANGLES, 2, 0);
    shaSetStreamFromMemory(SHA_POSITION, afQuad, GFX_FLOAT3, sizeof(afQuad), 12, IDENT());
    shaSetStreamFromMemory(SHA_INDEX, auwIndices, GFX_UWORD, sizeof(auwIndices), 2, IDENT());
    CDefaultShaderArgs sa;
    // Both windings filled, no wire.
    sa.sp_colFill.value = sa.sp_colBackFill.value = 0xFF4080C0UL;
    sa.sp_colWire.value = 0;
    EXPECT_EQ(psh->Render(&sa, 0), 2);
    shaResetStreams();
  });
  svcStopDefaultShader();
  ASSERT_EQ(aul.size(), 256u);
  EXPECT_EQ(aul[8 * 16 + 8] & 0xFFFFFF, 0x4080C0UL);
  EXPECT_EQ(aul[0] & 0xFFFFFF, 0u);
}
