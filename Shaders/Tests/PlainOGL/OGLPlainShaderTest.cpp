// The plain shader on the GL device: every program its service declares
// compiles on llvmpipe, with and without per-vertex shadows, and a quad it
// draws shows its colour.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Shaders/Plain/PlainShader.h"
#include "Shaders/Plain/PlainShaderArgs.h"
#include "Shaders/Plain/PlainShaderService.h"
#include "Shaders/ShaderSourcesModule.h"
#include <gtest/gtest.h>

namespace {

// Runs the plain shader on a GL device in two ways: it compiles the programs in the service's
// tables under both per-vertex shadow settings, and it draws a quad and inspects the grabbed
// pixels. If the GL environment cannot start, the tests are skipped, and teardown returns at once
// because the device pointer is still null. Sources are registered before the service starts, and
// the shadow setting is chosen before that start too, so each setting gets its own start and stop.
class OGLPlainShader : public testing::Test {
protected:
  CGfxDeviceOGL *ops_pgd = nullptr;
  BOOL ops_bVertexShadows = FALSE;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    ops_pgd = COGLTestEnvironment::Device();
    ASSERT_NE(ops_pgd, nullptr);
    shaRegisterEngineSources();
    shaRegisterShaderSources();
    shaClearSourceCache();
    ops_bVertexShadows = sha_bVertexShadows;
  }
  void TearDown() override {
    if (ops_pgd == nullptr) return;
    svcStopPlainShader();
    sha_bVertexShadows = ops_bVertexShadows;
  }
};

TEST_F(OGLPlainShader, EveryDeclaredProgramCompiles) {
  for (BOOL bVertexShadows : {FALSE, TRUE}) {
    SCOPED_TRACE(bVertexShadows);
    sha_bVertexShadows = bVertexShadows;
    svcStartPlainShader();
    const SPlainShaderPrograms &psp = sha_pspPlainPrograms;
    for (INDEX iProgram : psp.psp_aiVertex) {
      // Vertex slots all have to be filled, unlike the pixel table, where 0 marks a variation
      // without a program and is skipped.
      ASSERT_NE(iProgram, 0);
      EXPECT_TRUE(ops_pgd->CompileProgram(iProgram, FALSE));
    }
    INDEX ctPixel = 0;
    for (INDEX i = 0; i < PLAIN_PIXEL_PROGRAMS; i++) {
      if (psp.psp_aiPixel[i] == 0) continue;
      SCOPED_TRACE(i);
      // Counting guards against a table that is empty or too short, which would otherwise pass
      // with little or nothing compiled.
      ctPixel++;
      EXPECT_TRUE(ops_pgd->CompileProgram(psp.psp_aiPixel[i], FALSE));
    }
    // 19 light variations valid with pixel programs 3.0, with and without
    // edge softening.
    EXPECT_EQ(ctPixel, 38);
    svcStopPlainShader();
  }
}

// A red full-bright quad lit by its illumination colour.
void DrawPlainQuad(CDrawPort *pdp) {
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
  CGfxDevice *pgd = gfx_pGfxDevice;
  gfxTestBeginOpaqueDrawing(pgd, 0xFF000000UL);
  pgd->SetObjectPlacement(Matrix34f::Identity());
  static const Vector3f avQuad[4] = {Vector3f(8, 8, 0), Vector3f(8, 56, 0), Vector3f(56, 56, 0), Vector3f(56, 8, 0)};
  shaResetStreams();
  shaSetStreamFromMemory(SHA_POSITION, avQuad, GFX_FLOAT3, sizeof(avQuad), sizeof(Vector3f), IDENT());
  shaSetPrimitives(GFX_QUADS, 1, 0);
  Ptr<CPlainShader> psh(new (mdTypeOf<CPlainShader>()) CPlainShader);
  CPlainShaderArgs *psa = memNewTypedObject<CPlainShaderArgs>(mdTypeOf<CPlainShaderArgs>());
  psa->sp_colBase.value = 0xFFFF0000UL;
  psa->sp_bFullBright.value = TRUE;
  psa->sp_bDoubleSided.value = TRUE;
  psa->sp_vcolIlluminate.value = Color3f(1, 1, 1);
  EXPECT_EQ(psh->Render(psa, 0xFFFEFFFEUL), 1);
  obDeleteObject(psa);
}

TEST_F(OGLPlainShader, DrawsAQuadInItsColour) {
  svcStartPlainShader();
  const std::vector<ULONG> aul = gfxTestDrawAndGrab(64, 64, DrawPlainQuad);
  // Stops the test on a failed or partial grab, since the reads below index a full 64 x 64 image.
  ASSERT_EQ(aul.size(), (size_t)64 * 64);
  // Rows are 64 pixels long, so 32 * 64 + 32 is the centre, inside the quad's 8 to 56, and 2 * 64
  // + 2 is a point outside it. Alpha is masked off.
  const ULONG ulCentre = aul[32 * 64 + 32] & 0x00FFFFFFUL;
  const ULONG ulCorner = aul[2 * 64 + 2] & 0x00FFFFFFUL;
  EXPECT_EQ(ulCorner, 0x000000UL);
  // Bounds are used here in place of exact values, which leaves room for small differences in the
  // device's colour output.
  EXPECT_GE((ulCentre >> 16) & 0xFF, 0xF0UL) << std::hex << ulCentre;
  EXPECT_LE(ulCentre & 0xFFFF, 0x0808UL) << std::hex << ulCentre;
}

}  // namespace
