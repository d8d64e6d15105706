// The particle shader on the GL device: its six programs (two of them place
// drops) compile on llvmpipe, and a particle section drawn over a
// background shows the particles' texture colour where they lie and the
// background elsewhere.
#include "Engine/Graphics/Tests/DeviceOGL/OGLTestDevice.h"
#include "Engine/Graphics/Tests/GfxTestScene.h"
#include "Engine/Graphics/Shader/Materials/ShaderPreset.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"
#include "Engine/Rendering/Particles/ParticleBatch.h"
#include "Engine/Rendering/Particles/ParticleSections.h"
#include "Game/Project/Startup/ProjectEmbeddedFiles.h"
#include "Game/Project/Shaders/ParticleShader.h"
#include "Game/Project/Shaders/ParticleShaderArgs.h"
#include "Game/Project/Shaders/ParticleShaderService.h"
#include <gtest/gtest.h>

namespace {

class OGLParticleShader : public testing::Test {
protected:
  CGfxDeviceOGL *ops_pgd = nullptr;
  void SetUp() override {
    std::string strWhy;
    if (!COGLTestEnvironment::Start(strWhy)) GTEST_SKIP() << strWhy;
    ops_pgd = COGLTestEnvironment::Device();
    ASSERT_NE(ops_pgd, nullptr);
    shaRegisterEngineSources();
    prjRegisterEmbeddedFiles();
    shaClearSourceCache();
    svcStartParticleShader();
  }
  void TearDown() override {
    if (ops_pgd == nullptr) return;
    svcStopParticleShader();
    renGetParticleBatch().Clear();
  }
};

TEST_F(OGLParticleShader, EveryDeclaredProgramCompiles) {
  for (INDEX i = 0; i < 2; i++) {
    SCOPED_TRACE(i);
    ASSERT_NE(prj_pspParticlePrograms.psp_aiVertex[i], 0);
    ASSERT_NE(prj_pspParticlePrograms.psp_aiPixel[i], 0);
    EXPECT_TRUE(ops_pgd->CompileProgram(prj_pspParticlePrograms.psp_aiVertex[i], FALSE));
    EXPECT_TRUE(ops_pgd->CompileProgram(prj_pspParticlePrograms.psp_aiPixel[i], FALSE));
    ASSERT_NE(prj_pspParticlePrograms.psp_aiDropVertex[i], 0);
    EXPECT_TRUE(ops_pgd->CompileProgram(prj_pspParticlePrograms.psp_aiDropVertex[i], FALSE));
  }
}

// Two quads of the frame's batch, sorted, in memory: a red one on the left
// and a translucent white one on the right, over a dark blue background.
void DrawParticleSection(CDrawPort *pdp) {
  CDrawingScope ds;
  gfxBeginDrawingToDrawPort(ds, pdp, GFX_DRAW_2D);
  gfxTestBeginOpaqueDrawing(gfx_pGfxDevice, 0xFF000040UL);
  Ptr<CParticleShader> psh(new (mdTypeOf<CParticleShader>()) CParticleShader);
  Ptr<CShaderPreset> psp(new (mdTypeOf<CShaderPreset>()) CShaderPreset);
  psp->ResizeConfigs(1);
  CParticleShaderArgs *psa = memNewTypedObject<CParticleShaderArgs>(mdTypeOf<CParticleShaderArgs>());
  psa->sp_eBlendType.value = GFU_BT_TRANSLUCENT;
  psa->sp_bDoubleSided.value = TRUE;
  psa->sp_colShade.value = 0xFF7F7F7FUL;
  psp->sc_ascShaderConfigs[0].sc_pshShader = psh.Get();
  psp->sc_ascShaderConfigs[0].sc_pspParams = psa;

  CParticleBatch &pb = renGetParticleBatch();
  pb.Clear();
  pb.pb_bOn = TRUE;
  pb.pb_iMode = 2;
  pb.pb_ctVertices = 8;
  pb.pb_pspMaterial = psp;
  const FLOAT afLeft[2] = {4, 34};
  const COLOR acol[2] = {0xFFFF0000UL, 0x80FFFFFFUL};
  for (INDEX iQuad = 0; iQuad < 2; iQuad++) {
    pb.pb_apskKeys.Push().psk_fDepth = 10.0f - iQuad;
    const FLOAT x0 = afLeft[iQuad], x1 = x0 + 26;
    const Vector3f av[4] = {Vector3f(x0, 8, 0), Vector3f(x0, 56, 0), Vector3f(x1, 56, 0), Vector3f(x1, 8, 0)};
    for (const Vector3f &v : av) {
      pb.pb_avPositions.Push(v);
      pb.pb_avTexCoords.Push(Vector2f(0.5f, 0.5f));
      pb.pb_acolColors.Push(acol[iQuad]);
      pb.pb_acolIllumination.Push(0xFFFFFFFFUL);
      pb.pb_appPivots.Push();
    }
  }
  EXPECT_EQ(renFlushParticleSection(REN_FLUSH_ALL), 2);
  pb.Clear();
}

TEST_F(OGLParticleShader, DrawsASectionOverTheBackground) {
  const std::vector<ULONG> aul = gfxTestDrawAndGrab(64, 64, DrawParticleSection);
  ASSERT_EQ(aul.size(), (size_t)64 * 64);
  auto Channel = [&](INDEX x, INDEX y, INDEX iShift) { return (INDEX)((aul[y * 64 + x] >> iShift) & 0xFF); };
  // The background.
  EXPECT_EQ(aul[2 * 64 + 2] & 0xFFFFFF, 0x000040UL);
  // Red: (ambient 0 + illumination 1) x colour x shade (0.996), opaque.
  EXPECT_GE(Channel(16, 32, 16), 0xF8);
  EXPECT_LE(Channel(16, 32, 8), 0x04);
  EXPECT_LE(Channel(16, 32, 0), 0x04);
  // White at half alpha (squared) over the blue background: grey-ish.
  const INDEX iRed = Channel(48, 32, 16), iBlue = Channel(48, 32, 0);
  EXPECT_GT(iRed, 0x20);
  EXPECT_LT(iRed, 0xE0);
  EXPECT_GE(iBlue, iRed);
}

}  // namespace
