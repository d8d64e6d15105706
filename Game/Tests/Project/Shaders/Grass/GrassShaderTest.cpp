// The grass shader on the recording device: sway and fade constants, the
// colour arrays, passes and the depth pass.
#include "Game/Project/Shaders/Grass/GrassShader.h"
#include "Game/Project/Shaders/Grass/GrassShaderArgs.h"
#include "Game/Project/Shaders/Grass/GrassShaderService.h"
#include "Game/Tests/Project/Shaders/ProjectShaderTestKit.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Rendering/RenCmds/Frame/PreparedScene.h"
#include <gtest/gtest.h>

namespace {

// Each test sets arguments and vertex streams for a single quad, calls Render or RenderDepth, and
// reads from the recording device which constants, switches and programs arrived. Time, viewer
// position, light list, streams and the combine flag are globals, so SetUp saves or resets what a
// test depends on and TearDown puts it back.
class GrassShaderDraw : public testing::Test {
protected:
  CCurrentDevice gsd_cd;
  Ptr<CGrassShader> gsd_psh;
  CGrassShaderArgs *gsd_psa = nullptr;
  BOOL gsd_bCombine = FALSE;
  Time gsd_tmBefore{0};
  // A unit square in the XY plane at z = 0. It is a member because the streams are set from its
  // memory and must find it there at each draw.
  Vector3f gsd_avQuad[4] = {Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0), Vector3f(1, 0, 0)};
  COLOR gsd_acol[4] = {0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFFFFFFFFUL};

  void SetUp() override {
    prjtPrepareProjectShaders();
    // The service runs before the first shader is made and stops only after the arguments are
    // deleted.
    svcStartGrassShader();
    gsd_psh = new (mdTypeOf<CGrassShader>()) CGrassShader;
    gsd_psa = memNewTypedObject<CGrassShaderArgs>(mdTypeOf<CGrassShaderArgs>());
    gsd_bCombine = sha_bCombineLightPasses;
    gsd_tmBefore = tim_tmCurrentTime;
    shaResetStreams();
    // Three floats make a step of 12 bytes, so the four corners take 48.
    shaSetStreamFromMemory(SHA_POSITION, gsd_avQuad, GFX_FLOAT3, sizeof(gsd_avQuad), 12, IDENT());
    shaSetPrimitives(GFX_QUADS, 1, 0);
    renGetObjectLightList().Reset();
  }
  void TearDown() override {
    sha_bCombineLightPasses = gsd_bCombine;
    tim_tmCurrentTime = gsd_tmBefore;
    renSetPreparedViewerPosition(Vector3f(0, 0, 0));
    renGetObjectLightList().Reset();
    shaResetStreams();
    obDeleteObject(gsd_psa);
    svcStopGrassShader();
    prjtDeleteDepthPrograms(&*gsd_cd);
  }
  // These flags leave bit 0 clear; the bake check further down passes that bit alone.
  INDEX Render(void) { return gsd_psh->Render(gsd_psa, 0xFFFEFFFEUL); }
  // A register is four floats, so VS(28)[3] reads element 28 * 4 + 3 = 115.
  const FLOAT *VS(INDEX i) { return &gsd_cd->rd_afVertexConstants[i * 4]; }
  // Each call adds one more light to the object's list. The light-pass test expects it to be drawn
  // as SHA_LIGHT_DISTANT.
  static void GiveDistantLight(void) {
    CShaderLight ol;
    ol.ol_vColor = Vector3f(1, 1, 1);
    ol.ol_fConeA = ol.ol_fConeB = 1.0f;
    renGetObjectLightList().GiveLight(ol);
  }
};

TEST_F(GrassShaderDraw, SwayNeedsWeightsAndFadesFollowTheScenesViewer) {
  // Time, viewer and fades get values that differ from one another, so a constant in the wrong
  // register shows up.
  tim_tmCurrentTime = Time{3 * TIM_ONESECOND};
  renSetPreparedViewerPosition(Vector3f(1, 2, 3));
  gsd_psa->sp_fFadeOutStart.value = 20.0f;
  gsd_psa->sp_fFadeOutEnd.value = 30.0f;
  // Without weights the whole sway register is zero, time included.
  ASSERT_EQ(Render(), 1);
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(VS(28)[i], 0.0f) << i;
  const FLOAT afFades[4] = {20, 30, 0, 0.0001f};
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(VS(30)[i], afFades[i]) << i;
  EXPECT_EQ(VS(31)[0], 10000.0f);
  EXPECT_EQ(VS(31)[1], 10010.0f);
  // The viewer comes from the prepared scene's position, set above to (1, 2, 3), with 1 added as
  // the fourth component.
  const FLOAT afViewer[4] = {1, 2, 3, 1};
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(VS(27)[i], afViewer[i]) << i;
  // Face-forward needs pivots.
  gsd_psa->sp_bFaceForward.value = TRUE;
  shaSetStreamFromMemory(SHA_WEIGHTS, gsd_acol, GFX_COLOR, sizeof(gsd_acol), 4, IDENT());
  ASSERT_EQ(Render(), 1);
  // With weights bound the register is filled, and its last component is the current time in
  // seconds: the 3 set at the start.
  const FLOAT afSway[4] = {1, 1, 16, 3};
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(VS(28)[i], afSway[i]) << i;
  // The argument asks for face-forward, but no pivot stream is bound yet, so the vertex switch
  // stays off.
  EXPECT_FALSE(gsd_cd->rd_abVertexBools[1]);
  shaSetStreamFromMemory(SHA_POSPIVOT, gsd_avQuad, GFX_FLOAT3, sizeof(gsd_avQuad), 12, IDENT());
  ASSERT_EQ(Render(), 1);
  EXPECT_TRUE(gsd_cd->rd_abVertexBools[1]);
}

TEST_F(GrassShaderDraw, ColourArraysReplaceTheConstantColours) {
  renGetObjectLightList().MultiplyAmbient(0.5f);
  ASSERT_EQ(Render(), 1);
  // Without colour arrays the halved ambient sits in the second component. The last one,
  // 0.21763764, is 0.5 raised to the power 2.2.
  const FLOAT afNone[4] = {0, 0.5f, 0, 0.21763764f};
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(VS(10)[i], afNone[i]) << i;
  shaSetStreamFromMemory(SHA_COLOR0, gsd_acol, GFX_COLOR, sizeof(gsd_acol), 4, IDENT("Colors"));
  shaSetStreamFromMemory(SHA_COLOR1, gsd_acol, GFX_COLOR, sizeof(gsd_acol), 4, IDENT("Ground"));
  // The arguments pick a colour array by the name its stream was set with: "Colors" is on
  // SHA_COLOR0 and "Ground" on SHA_COLOR1.
  gsd_psa->sp_idColorMap.value = IDENT("Colors");
  gsd_psa->sp_idAmbientMap.value = IDENT("Ground");
  ASSERT_EQ(Render(), 1);
  // With both arrays in use the 0.5 moves to the first component, and the two that were filled
  // before become zero.
  const FLOAT afBoth[4] = {0.5f, 0, 1, 0};
  for (INDEX i = 0; i < 4; i++) EXPECT_EQ(VS(10)[i], afBoth[i]) << i;
}

TEST_F(GrassShaderDraw, NoFastLightsMeansNoLightPasses) {
  const SGrassShaderPrograms &gsp = prj_gspGrassPrograms;
  sha_bCombineLightPasses = TRUE;
  GiveDistantLight();
  GiveDistantLight();
  // When combined, the first light shares its pass with the ambient and the second needs its own,
  // so two lights make two draws.
  EXPECT_EQ(Render(), 2);
  ASSERT_EQ(gsd_cd->rd_ardDraws.size(), 2u);
  EXPECT_EQ(gsd_cd->rd_ardDraws[0].rd_iPixelProgram, gsp.gsp_aiPixel[SHA_LIGHT_DISTANT | SHA_LIGHT_AMBIENT]);
  EXPECT_EQ(gsd_cd->rd_ardDraws[1].rd_iPixelProgram, gsp.gsp_aiPixel[SHA_LIGHT_DISTANT]);
  // The lights are there, but the surface takes none of them.
  gsd_psa->sp_bNoFastLights.value = TRUE;
  EXPECT_EQ(Render(), 1);
  // The recorded draws are not cleared between calls, so the sizes add up: 2 + 1 = 3, and still 3
  // after the bake.
  ASSERT_EQ(gsd_cd->rd_ardDraws.size(), 3u);
  EXPECT_EQ(gsd_cd->rd_ardDraws[2].rd_iPixelProgram, gsp.gsp_aiPixel[SHA_LIGHT_AMBIENT]);
  // Bakes draw nothing.
  EXPECT_EQ(gsd_psh->Render(gsd_psa, 1), 0);
  EXPECT_EQ(gsd_cd->rd_ardDraws.size(), 3u);
}

TEST_F(GrassShaderDraw, DepthOfOpaqueGrassWithItsSwayProgram) {
  prjtMakeDepthPrograms(&*gsd_cd);
  const FLOAT afRange[2] = {0.0f, 1.0f};
  gsd_psa->sp_eBlendType.value = GFU_BT_TRANSLUCENT;
  // A translucent surface writes no depth, even with the depth programs ready. The same arguments
  // draw once the blend type is opaque.
  EXPECT_EQ(gsd_psh->RenderDepth(gsd_psa, afRange, TRUE), 0);
  gsd_psa->sp_eBlendType.value = GFU_BT_OPAQUE;
  static const IDENT idBlade("Blade");
  const Vector2f avUV[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
  shaSetStreamFromMemory(SHA_TEXCOORD0, avUV, GFX_FLOAT2, sizeof(avUV), 8, idBlade);
  Ptr<CTexture> ptxBlade = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  gsd_psa->sp_ptxDiffuse.value = ptxBlade;
  // The texture is found through the UV map's name, so this must be the ident the stream above was
  // set with.
  gsd_psa->sp_idDiffuseUVMap.value = idBlade;
  gsd_psa->sp_bAlphaTest.value = TRUE;
  gsd_psa->sp_fAlphaThreshold.value = 0.6f;
  // This view moves the object by -5 along z. Negated, the depth row becomes (0, 0, -1, 5), so the
  // quad at z = 0 has depth 5.
  gsd_cd->SetViewPlacement(Matrix34f(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -5));
  EXPECT_EQ(gsd_psh->RenderDepth(gsd_psa, afRange, TRUE), 1);
  EXPECT_EQ(gsd_cd->gd_iVertexProgram, prj_gspGrassPrograms.gsp_iDepthVertex);
  // The threshold reaches the pixel program raised by 1/512: 0.6 becomes 0.601953125.
  EXPECT_FLOAT_EQ(gsd_cd->PixelConstant(0, 0), 0.6f + 0.001953125f);
  // The negated view depth axis of the object.
  EXPECT_EQ(VS(29)[2], -1.0f);
  EXPECT_EQ(VS(29)[3], 5.0f);
  SShaderState ss;
  gsd_psh->GetShaderState(gsd_psa, &ss, TMM_NORMALMAP);
  EXPECT_EQ(ss.fStretchU, 0.0f);
  // The surface is opaque by blend type, but with its alpha test on it is not reported as
  // occluding.
  EXPECT_FALSE(ss.bOccluding);
}

}  // namespace
