// The sub-surface shader on the recording device: its arguments' ranges and
// upgrade, the roughness it draws with, its light passes, which translucent
// surfaces cast shadows, and the texture its state reports.
#include "Shaders/SubSurface/SubSurfaceShader.h"
#include "Shaders/SubSurface/SubSurfaceShaderArgs.h"
#include "Shaders/SubSurface/SubSurfaceShaderService.h"
#include "Shaders/Tests/LitQuadScene.h"
#include "Shaders/Tests/ShaderArgsFileSupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include <gtest/gtest.h>

namespace {

// Runs the shader against a device that records draws and constants instead of showing a picture.
// Each test changes the cloned arguments, calls Render, RenderDepth or GetShaderState, and then
// reads back the recorded draws, the pixel constants or the device state. The program table is
// global, so SetUp fills it before a test and TearDown releases it afterwards.
class SubSurfaceShader : public testing::Test {
protected:
  CCurrentDevice sss_cd;
  CLitQuadScene sss_lqs;
  Ptr<CSubSurfaceShader> sss_psh;
  // Owned by the fixture. It is a clone, so tests can change values without touching the shader's
  // default arguments.
  CSubSurfaceShaderArgs *sss_psa = nullptr;

  void SetUp(void) override {
    shaSetupSubSurfaceShaderPrograms();
    sss_psh = memNewTypedObject<CSubSurfaceShader>(mdTypeOf<CSubSurfaceShader>());
    sss_psa = static_cast<CSubSurfaceShaderArgs *>(sss_psh->GetDefaultArgs()->Clone());
  }
  void TearDown(void) override {
    if (sss_psa != nullptr) obDeleteObject(sss_psa);
    shaReleaseSubSurfaceShaderPrograms();
  }
  // The light codes of the pixel programs of the recorded draws.
  std::vector<INDEX> DrawnCodes(void) {
    // Works backwards from program handle to light code, one entry per draw in draw order; a draw
    // whose program is not in the table gives -1.
    std::vector<INDEX> aiCodes;
    for (const SRecordedDraw &rd : sss_cd->rd_ardDraws) {
      INDEX iCode = -1;
      for (INDEX i = 1; i < SHA_LIGHT_CODE_COUNT; i++) {
        // Codes without a program hold 0 in the table, so a draw with program 0 would otherwise
        // match one of them.
        if (rd.rd_iPixelProgram != 0 && sha_sspSubSurfaceShader.ssp_aiPixelPrograms[i] == rd.rd_iPixelProgram) {
          iCode = i;
        }
      }
      aiCodes.push_back(iCode);
    }
    return aiCodes;
  }
};

TEST_F(SubSurfaceShader, OnePixelProgramPerValidLightCode) {
  INDEX ctDeclared = 0;
  for (INDEX iCode = 0; iCode < SHA_LIGHT_CODE_COUNT; iCode++) {
    const BOOL bDeclared = sha_sspSubSurfaceShader.ssp_aiPixelPrograms[iCode] != 0;
    // Code 0 must hold no program, whatever shaIsValidLightCode says of it.
    EXPECT_EQ(bDeclared, iCode != 0 && shaIsValidLightCode(iCode)) << iCode;
    ctDeclared += bDeclared;
  }
  EXPECT_EQ(ctDeclared, 19);
  EXPECT_NE(sha_sspSubSurfaceShader.ssp_iVertexProgram, 0);
  // Below pixel programs 3.0 there is nothing to draw with.
  gfx_iPixelProgramVersion = 20;
  // Setting up again under the lower version must leave the table without a vertex program, and
  // Render then returns 0 draws.
  shaSetupSubSurfaceShaderPrograms();
  EXPECT_EQ(sha_sspSubSurfaceShader.ssp_iVertexProgram, 0);
  EXPECT_EQ(sss_psh->Render(sss_psa, SHA_RENDER_FLAGS_NORMAL), 0);
}

TEST_F(SubSurfaceShader, RoughnessDrawsAsItsClampedSquare) {
  // The stored value is clamped to 0..1, and the drawn one is its square, at least 0.001: 0.5
  // draws as 0.25, 2.0 is stored as 1 and draws as 1, and 0 stays 0 but draws as 0.001.
  struct SCase {
    FLOAT fRoughness, fStored, fDrawn;
  } const acases[] = {{0.0f, 0.0f, 0.001f}, {0.5f, 0.5f, 0.25f}, {2.0f, 1.0f, 1.0f}};
  for (const SCase &c : acases) {
    sss_psa->sp_fRoughness.value = c.fRoughness;
    sss_psa->sp_bFullBright.value = TRUE;
    EXPECT_EQ(sss_psh->Render(sss_psa, SHA_RENDER_FLAGS_NORMAL), 1);
    // Render writes the clamped roughness back into the arguments it is given.
    EXPECT_EQ(sss_psa->sp_fRoughness.value, c.fStored);
    // Constants are four floats per register, so this is the fourth component of register 5, float
    // 23.
    EXPECT_FLOAT_EQ(sss_cd->rd_afPixelConstants[5 * 4 + 3], c.fDrawn) << c.fRoughness;
  }
  // A white base colour stays exactly white through the linearisation.
  EXPECT_NEAR(sss_cd->rd_afPixelConstants[0], 1.0f, 1e-5f);
  // Without the frame's fast-light buffer a full-bright surface shows its
  // own colour: full illumination, no occlusion read.
  EXPECT_EQ(sss_cd->rd_afPixelConstants[6 * 4 + 2], 1.0f);
  EXPECT_EQ(sss_cd->rd_afPixelConstants[6 * 4 + 3], 0.0f);
}

TEST_F(SubSurfaceShader, EachLightAfterTheAmbientPassAddsADraw) {
  // With combining off the ambient pass stands alone, so two lights make 1 + 2 = 3 draws, in the
  // order the lights were added.
  sha_bCombineLightPasses = FALSE;
  CLitQuadScene::AddLight(SHA_LIGHT_OMNI);
  CLitQuadScene::AddLight(SHA_LIGHT_DISTANT);
  EXPECT_EQ(sss_psh->Render(sss_psa, SHA_RENDER_FLAGS_NORMAL), 3);
  EXPECT_EQ(DrawnCodes(), std::vector<INDEX>({SHA_LIGHT_AMBIENT, SHA_LIGHT_OMNI, SHA_LIGHT_DISTANT}));
  // Device state after Render is that of the last light pass, which adds to a surface whose depth
  // is already laid.
  EXPECT_FALSE(sss_cd->gd_bDepthWrite);
  EXPECT_EQ(sss_cd->rd_afPixelConstants[6 * 4 + 2], 0.0f);

  // Combined, the first light joins the ambient pass.
  sss_cd->rd_ardDraws.clear();
  // The earlier omni and distant lights would otherwise still be in the list and add to the count.
  renResetShaderLights();
  sha_bCombineLightPasses = TRUE;
  CLitQuadScene::AddLight(SHA_LIGHT_DISTANT);
  EXPECT_EQ(sss_psh->Render(sss_psa, SHA_RENDER_FLAGS_NORMAL), 1);
  EXPECT_EQ(DrawnCodes(), std::vector<INDEX>({SHA_LIGHT_AMBIENT | SHA_LIGHT_DISTANT}));

  // Full bright: one pass, facing 0, no light taken; baking draws nothing.
  sss_cd->rd_ardDraws.clear();
  renResetShaderLights();
  CLitQuadScene::AddLight(SHA_LIGHT_OMNI);
  sss_psa->sp_bFullBright.value = TRUE;
  EXPECT_EQ(sss_psh->Render(sss_psa, SHA_RENDER_FLAGS_NORMAL), 1);
  EXPECT_EQ(sss_cd->rd_afPixelConstants[3 * 4 + 3], 0.0f);
  EXPECT_EQ(sss_psh->Render(sss_psa, 1), 0);
}

TEST_F(SubSurfaceShader, MissingTangentsAreReportedAndTheSurfaceStillDraws) {
  shaSetStream(SHA_TANGENT, 0, GFX_UNDEFINED, 0, 0, 0, IDENT());
  // Reports go out once per text through the console's output.
  svcStartConsole();
  CLogLines ll(LL_WARNING);
  sss_psa->sp_bFullBright.value = TRUE;
  EXPECT_EQ(sss_psh->Render(sss_psa, SHA_RENDER_FLAGS_NORMAL), 1);
  EXPECT_TRUE(ll.HasSubstring("Tangent map has to be set"));
  svcStopConsole();
}

TEST_F(SubSurfaceShader, TranslucentSurfacesShadowFromAlpha0xF4) {
  const FLOAT afRange[2] = {0.0f, 1.0f};
  sss_psa->sp_eBlendType.value = GFU_BT_TRANSLUCENT;
  sss_psa->sp_colBase.value = 0xF3FFFFFFUL;
  // A marker value: if it is still 0.5 afterwards, RenderDepth returned before setting up its own
  // alpha test.
  sss_cd->SetAlphaFunction(GFX_GREATER, 0.5f);
  EXPECT_EQ(sss_psh->RenderDepth(sss_psa, afRange, TRUE), 0);
  EXPECT_FLOAT_EQ(sss_cd->gd_fAlphaRef, 0.5f);
  sss_psa->sp_colBase.value = 0xF4FFFFFFUL;
  sss_psh->RenderDepth(sss_psa, afRange, TRUE);
  // The changed reference shows that alpha 0xF4 got past the check that stopped 0xF3.
  EXPECT_FLOAT_EQ(sss_cd->gd_fAlphaRef, 0.95f);
  // Outside shadow buffers only opaque surfaces lay depth.
  sss_cd->SetAlphaFunction(GFX_GREATER, 0.5f);
  // The base colour still has alpha 0xF4, so only the last argument makes the difference here.
  EXPECT_EQ(sss_psh->RenderDepth(sss_psa, afRange, FALSE), 0);
  EXPECT_EQ(sss_psh->RenderDepth(nullptr, afRange, TRUE), 0);
}

TEST_F(SubSurfaceShader, StateReportsTheSubTextureWithTheBaseMapping) {
  Ptr<CTexture> ptxHemo = lqsTexture(TXF_RGBA8);
  static const IDENT idTexture("Texture");
  sss_psa->sp_ptxHemo.value = ptxHemo;
  sss_psa->sp_idTexUVMap.value = idTexture;
  sss_psa->sp_fTexStretchU.value = 2.0f;
  sss_psa->sp_fTexOffsetV.value = 0.5f;
  const INDEX ctOldRegisters = gfx_ctVertexConstantsF;
  // Fixes the register count so that the bone limit below is known: (256 - 41) / 3 = 71 in whole
  // numbers.
  gfx_ctVertexConstantsF = 256;
  SShaderState ss;
  sss_psh->GetShaderState(sss_psa, &ss, TMM_DIFFUSE2);
  gfx_ctVertexConstantsF = ctOldRegisters;
  EXPECT_EQ(ss.ptexTexture, ptxHemo.Get());
  EXPECT_EQ(ss.idUVMap, idTexture);
  EXPECT_EQ(ss.fStretchU, 2.0f);
  EXPECT_EQ(ss.fOffsetV, 0.5f);
  EXPECT_EQ(ss.iMaxBones, (256 - 41) / 3);
  // Reuses the filled state on purpose: the texture and the stretch of 2 from the call before must
  // be cleared, not left over.
  sss_psh->GetShaderState(sss_psa, &ss, TMM_HEIGHTMAP);
  EXPECT_EQ(ss.ptexTexture, nullptr);
  EXPECT_EQ(ss.fStretchU, 0.0f);
}

// Tests the arguments alone, with no device, programs or scene.
class SubSurfaceShaderArgs : public ::testing::Test {
protected:
  void SetUp(void) override { sftDeclareShadersModule(); }
};

TEST_F(SubSurfaceShaderArgs, RangesAndTheShadeUpgrade) {
  CSubSurfaceShaderArgs sa;
  sa.sp_fRoughness.value = 2.0f;
  sa.sp_fBumpStrength.value = 3.0f;
  sa.sp_fTexRotation.value = -370.0f;
  sa.sp_fGlosRotation.value = 400.0f;
  sa.sp_eBlendType.value = GFU_BT_SHADE;
  // Must exist before the round trip, which is where the upgrade warning is logged.
  CLogLines ll(LL_WARNING);
  CSubSurfaceShaderArgs *psa = sftRoundTrip(sa);
  ASSERT_NE(psa, nullptr);
  EXPECT_EQ(psa->sp_fRoughness.value, 1.0f);
  EXPECT_EQ(psa->sp_fBumpStrength.value, 2.0f);
  // Rotation wraps by a whole turn, -370 + 360 = -10, while the gloss rotation of 400 comes back
  // as it was.
  EXPECT_EQ(psa->sp_fTexRotation.value, -10.0f);
  EXPECT_EQ(psa->sp_fGlosRotation.value, 400.0f);
  EXPECT_EQ(psa->sp_eBlendType.value, GFU_BT_MULTIPLY);
  EXPECT_TRUE(psa->sp_bFullBright.value);
  EXPECT_TRUE(ll.HasPrefix("SubSurface shader in object ["));
  EXPECT_TRUE(ll.HasSubstring("\"shade\" blending mode was replaced with \"multiply\" and \"no dynamic\" lighting!\n"));
  obDeleteObject(psa);
  // The defaults, and a clone copies every value.
  CSubSurfaceShaderArgs saDefault;
  EXPECT_EQ(saDefault.sp_colSpecular.value, 0x00FFFFFFUL);
  EXPECT_EQ(saDefault.sp_fScattering.value, 0.4f);
  EXPECT_EQ(saDefault.sp_fReflBumpAtt.value, 0.5f);
  // Cloned from the changed object rather than the defaults, since a field the clone forgot would
  // still match if it held its default.
  CShaderArgs *psaClone = sa.Clone();
  sftExpectSameValues(sa, *psaClone);
  obDeleteObject(psaClone);
}

}  // namespace
