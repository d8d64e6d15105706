// The vegetation shader on the recording device: wind constants, shadows of
// translucent leaves, the normal-map switch, passes and the tree sway.
#include "Game/Project/Startup/GameModule.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Game/Project/Shaders/Grass/GrassShader.h"
#include "Game/Project/Shaders/Vegetation/VegetationShader.h"
#include "Game/Project/Shaders/Vegetation/VegetationShaderArgs.h"
#include "Game/Project/Shaders/Vegetation/VegetationShaderService.h"
#include "Game/Tests/Project/Shaders/ProjectShaderTestKit.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/FileSystems/EmbeddedFileSystem.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Rendering/Lights/ObjectLightList.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The fixture draws one quad with the vegetation shader and reads programs, constants and draws
// off the recording device. The quad starts without weights or UV maps, and each test adds the
// streams it needs. The clock, the light-pass switch and the light list are global, so SetUp saves
// or empties them and TearDown puts them in order again.
class VegetationShaderDraw : public testing::Test {
protected:
  CCurrentDevice vsd_cd;
  Ptr<CVegetationShader> vsd_psh;
  CVegetationShaderArgs *vsd_psa = nullptr;
  BOOL vsd_bCombine = FALSE;
  Time vsd_tmBefore{0};
  Vector3f vsd_avQuad[4] = {Vector3f(0, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0), Vector3f(1, 0, 0)};
  COLOR vsd_acolWeights[4] = {0xFF80FF40UL, 0xFF80FF40UL, 0xFF80FF40UL, 0xFF80FF40UL};
  Vector2f vsd_avUV[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};

  void SetUp() override {
    prjtPrepareProjectShaders();
    // The service makes its programs from the texts that the line above registers, so the order
    // matters.
    svcStartVegetationShader();
    vsd_psh = new (mdTypeOf<CVegetationShader>()) CVegetationShader;
    vsd_psa = memNewTypedObject<CVegetationShaderArgs>(mdTypeOf<CVegetationShaderArgs>());
    vsd_bCombine = sha_bCombineLightPasses;
    vsd_tmBefore = tim_tmCurrentTime;
    shaResetStreams();
    shaSetStreamFromMemory(SHA_POSITION, vsd_avQuad, GFX_FLOAT3, sizeof(vsd_avQuad), 12, IDENT());
    shaSetPrimitives(GFX_QUADS, 1, 0);
    renGetObjectLightList().Reset();
  }
  void TearDown() override {
    sha_bCombineLightPasses = vsd_bCombine;
    tim_tmCurrentTime = vsd_tmBefore;
    renGetObjectLightList().Reset();
    shaResetStreams();
    obDeleteObject(vsd_psa);
    svcStopVegetationShader();
    // The depth programs' handles lie in a global table and belong to this test's device; left
    // there, they would be stale for the next one. Zero handles are skipped, so this also suits
    // tests that made none.
    prjtDeleteDepthPrograms(&*vsd_cd);
  }
  // The result is the number of passes drawn. The recorded draws add up over the calls, so tests
  // that index them count from the first Render.
  INDEX Render(void) { return vsd_psh->Render(vsd_psa, 0xFFFEFFFEUL); }
  const FLOAT *VS(INDEX i) { return &vsd_cd->rd_afVertexConstants[i * 4]; }
  void SetWeights(void) {
    shaSetStreamFromMemory(SHA_WEIGHTS, vsd_acolWeights, GFX_COLOR, sizeof(vsd_acolWeights), 4, IDENT());
  }
  static void GiveOmniLight(void) {
    CShaderLight ol;
    ol.ol_vColor = Vector3f(1, 1, 1);
    ol.ol_fConeA = -2;
    ol.ol_fConeB = 0.5f;
    ol.ol_fFalloffRange = 10;
    renGetObjectLightList().GiveLight(ol);
  }
};

TEST_F(VegetationShaderDraw, OnlyAMeshWithWeightsSways) {
  // Two seconds on the clock; the same 2 is passed to prjVegetationTreeSway below, which allows
  // exact comparison with the constants.
  tim_tmCurrentTime = Time{2 * TIM_ONESECOND};
  const Matrix34f mPlacement(1, 0, 0, 3, 0, 1, 0, 0, 0, 0, 1, 4);
  vsd_cd->SetObjectPlacement(mPlacement);
  // Full bright needs no lights: there is one ambient pass, and Render returns 1 throughout.
  vsd_psa->sp_bFullBright.value = TRUE;
  // Without the weight stream no sway at all, the tree's included.
  ASSERT_EQ(Render(), 1);
  for (INDEX i = 0; i < 4; i++) {
    EXPECT_EQ(VS(18)[i], 0.0f) << i;
    if (i < 3) { EXPECT_EQ(VS(19)[i], 0.0f) << i; }
  }
  // The last component of c17 is the switch for the wind: 0 without weights, 1 with them.
  EXPECT_EQ(VS(17)[3], 0.0f);
  // With weights: the tree's sway of this placement now, and the branch
  // and edge values.
  SetWeights();
  ASSERT_EQ(Render(), 1);
  const Vector4f vSway = prjVegetationTreeSway(mPlacement, 1.0f, 0.1f, 2.0f);
  EXPECT_EQ(VS(18)[0], 0.1f);
  EXPECT_EQ(VS(18)[1], vSway.y);
  EXPECT_EQ(VS(18)[2], vSway.z);
  // Guards the comparison above, which would also hold if both sides were zero.
  EXPECT_NE(vSway.y, 0.0f);
  const FLOAT afBranch[3] = {0.1f, 0.05f, 0.5f};
  for (INDEX i = 0; i < 3; i++) EXPECT_EQ(VS(19)[i], afBranch[i]) << i;
  EXPECT_EQ(VS(17)[0], 2.0f);
  EXPECT_EQ(VS(17)[3], 1.0f);
  // Instanced: each instance carries its sway, the constant one is zero.
  shaSetPrimitives(GFX_QUADS, 1, 2);
  ASSERT_EQ(Render(), 1);
  EXPECT_EQ(VS(18)[0], 0.0f);
  EXPECT_EQ(VS(18)[1], 0.0f);
  // Entry 1 is the instanced variation of the vertex program.
  EXPECT_EQ(vsd_cd->gd_iVertexProgram, prj_vspVegetationPrograms.vsp_aiVertex[1]);
}

TEST_F(VegetationShaderDraw, TreeSwayAndInstanceRecords) {
  // Seed (3^2 + 4^2) x 35 = 875.
  const Matrix34f mPlacement(1, 0, 0, 3, 0, 1, 0, 0, 0, 0, 1, 4);
  // The seed comes from the placement's x and z alone, so a tree in one spot always sways the same
  // way while trees elsewhere differ.
  const Vector3f &vRandom = mthGetRandomVector(875);
  // The random y shifts the phase and the random x, times pi, gives the direction. Speed 0.5 at 3
  // seconds adds 1.5 to the phase, and 0.2 is the amplitude.
  const FLOAT fSway = std::sin(vRandom.y + 0.5f * 3.0f) * 0.2f;
  const Vector4f v = prjVegetationTreeSway(mPlacement, 0.5f, 0.2f, 3.0f);
  EXPECT_EQ(v.x, 0.2f);
  EXPECT_FLOAT_EQ(v.y, std::cos(3.14159265f * vRandom.x) * fSway);
  EXPECT_FLOAT_EQ(v.z, std::sin(3.14159265f * vRandom.x) * fSway);
  // Positions too far for an integer seed still give a sway.
  const Vector4f vFar = prjVegetationTreeSway(Matrix34f(1, 0, 0, 1e30f, 0, 1, 0, 0, 0, 0, 1, 0), 1, 0.1f, 1);
  EXPECT_TRUE(std::isfinite(vFar.y));
  // Four records an instance, in colour and depth passes alike.
  CShaderInstanceStack asInstances;
  vsd_psh->SetupStreams(vsd_psa, mPlacement, asInstances);
  vsd_psh->SetupDepthStreams(vsd_psa, mPlacement, asInstances);
  // Both calls append to the stack, 4 + 4 records, rather than starting it over.
  ASSERT_EQ(asInstances.Count(), 8);
  // The first three records are the rows of the placement with the translation in w, here 3, 0 and
  // 4. The fourth is the sway, with its amplitude in x, so the depth pass has its own at index 7.
  EXPECT_EQ(asInstances[0].w, 3.0f);
  EXPECT_EQ(asInstances[2].w, 4.0f);
  EXPECT_EQ(asInstances[3].x, 0.1f);
  EXPECT_EQ(asInstances[7].x, 0.1f);
}

TEST_F(VegetationShaderDraw, TranslucentLeavesCastAShadowFromAlpha244) {
  // The depth routine needs programs in the depth service's table before it can draw here.
  prjtMakeDepthPrograms(&*vsd_cd);
  const FLOAT afRange[2] = {0.0f, 1.0f};
  vsd_psa->sp_eBlendType.value = GFU_BT_TRANSLUCENT;
  // Alpha is the top byte: 0xF3 is 243, one below the limit, and 0xF4 further down is 244, the
  // first value that casts a shadow.
  vsd_psa->sp_colDiffuse.value = 0xF3FFFFFFUL;
  EXPECT_EQ(vsd_psh->RenderDepth(vsd_psa, afRange, TRUE), 0);
  EXPECT_TRUE(vsd_cd->rd_ardDraws.empty());
  // Cut out by the diffuse texture's alpha at 0.95 (the routine's
  // reference is the device's plus 2^-9).
  static const IDENT idTexture("Texture");
  shaSetStreamFromMemory(SHA_TEXCOORD0, vsd_avUV, GFX_FLOAT2, sizeof(vsd_avUV), 8, idTexture);
  Ptr<CTexture> ptxLeaf = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  vsd_psa->sp_ptxDiffuse.value = ptxLeaf;
  vsd_psa->sp_idUVMap.value = idTexture;
  vsd_psa->sp_colDiffuse.value = 0xF4FFFFFFUL;
  EXPECT_EQ(vsd_psh->RenderDepth(vsd_psa, afRange, TRUE), 1);
  ASSERT_EQ(vsd_cd->rd_ardDraws.size(), 1u);
  // 0.001953125 is 1 / 512, or 2^-9.
  EXPECT_FLOAT_EQ(vsd_cd->PixelConstant(0, 0), 0.95f + 0.001953125f);
  // The wind program draws, with the view's depth axis in c12.
  EXPECT_EQ(vsd_cd->gd_iVertexProgram, prj_vspVegetationPrograms.vsp_aiDepthVertex[0]);
  // Not in a regular depth pass, and never for other blends.
  EXPECT_EQ(vsd_psh->RenderDepth(vsd_psa, afRange, FALSE), 0);
  vsd_psa->sp_eBlendType.value = GFU_BT_ADD;
  EXPECT_EQ(vsd_psh->RenderDepth(vsd_psa, afRange, TRUE), 0);
  // Still the single draw from before: neither refused call recorded anything.
  EXPECT_EQ(vsd_cd->rd_ardDraws.size(), 1u);
}

TEST_F(VegetationShaderDraw, BumpAboveOneThousandthBindsTheNormalMap) {
  const INDEX iFlatBefore = gfx_aiDefaultTextures[GFX_TEX_FLAT_NORMAL];
  // A handle of its own makes the flat normal map easy to tell from the other textures on the
  // device; the old one is put back at the end.
  gfx_aiDefaultTextures[GFX_TEX_FLAT_NORMAL] = 77;
  static const IDENT idTexture("Texture");
  shaSetStreamFromMemory(SHA_TEXCOORD0, vsd_avUV, GFX_FLOAT2, sizeof(vsd_avUV), 8, idTexture);
  Ptr<CTexture> ptxNormal = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  vsd_psa->sp_ptxNormal.value = ptxNormal;
  vsd_psa->sp_idUVMap.value = idTexture;
  vsd_psa->sp_bFullBright.value = TRUE;
  // The limit itself still counts as flat: 0.001 binds the default map and 0.0011 the real one.
  const struct {
    FLOAT fBump;
    BOOL bFlat;
  } acCases[] = {{0.001f, TRUE}, {0.0011f, FALSE}, {0.0f, TRUE}};
  for (const auto &c : acCases) {
    SCOPED_TRACE(c.fBump);
    vsd_psa->sp_fBumpStrength.value = c.fBump;
    ASSERT_EQ(Render(), 1);
    EXPECT_EQ(vsd_cd->rd_arsSamplers[2].rs_iTexture == 77, c.bFlat);
    // A normal map holds directions, not colours, so sRGB decoding would bend them.
    EXPECT_FALSE(vsd_cd->rd_arsSamplers[2].rs_bSRGB);
  }
  // Without a UV map every texture is a default.
  vsd_psa->sp_idUVMap.value = IDENT();
  // Full strength, so that the missing UV map is the only reason left for the flat default.
  vsd_psa->sp_fBumpStrength.value = 1.0f;
  ASSERT_EQ(Render(), 1);
  EXPECT_EQ(vsd_cd->rd_arsSamplers[2].rs_iTexture, 77);
  gfx_aiDefaultTextures[GFX_TEX_FLAT_NORMAL] = iFlatBefore;
}

TEST_F(VegetationShaderDraw, PassesFollowTheObjectsLights) {
  // A lit object without any light (and no default light): one pass with
  // the program of the world's sun.
  CViewRenCmd vrc;
  // Otherwise the view could supply a default light, and the object would not be without one.
  vrc.vrc_bAllowDefaultLight = FALSE;
  // The view is a local, so the previous one has to be current again before the test returns.
  CViewRenCmd *pvrcBefore = renSetCurrentView(&vrc);
  const SVegetationShaderPrograms &vsp = prj_vspVegetationPrograms;
  EXPECT_EQ(Render(), 1);
  ASSERT_EQ(vsd_cd->rd_ardDraws.size(), 1u);
  EXPECT_EQ(vsd_cd->rd_ardDraws[0].rd_iPixelProgram, vsp.vsp_aiPixel[VEGETATION_PIXEL_NO_DYNAMIC_LIGHT]);
  // Two omni lights, separate: the ambient pass, then one pass each.
  sha_bCombineLightPasses = FALSE;
  GiveOmniLight();
  GiveOmniLight();
  EXPECT_EQ(Render(), 3);
  // One draw from the first Render plus three from this one; the new ones start at index 1.
  ASSERT_EQ(vsd_cd->rd_ardDraws.size(), 4u);
  EXPECT_EQ(vsd_cd->rd_ardDraws[1].rd_iPixelProgram, vsp.vsp_aiPixel[SHA_LIGHT_AMBIENT]);
  EXPECT_EQ(vsd_cd->rd_ardDraws[2].rd_iPixelProgram, vsp.vsp_aiPixel[SHA_LIGHT_OMNI]);
  // Combined, the first joins the ambient pass; its direction and colour
  // reach the vertex program for the back-lit leaves.
  sha_bCombineLightPasses = TRUE;
  // The list is emptied and filled again, so that it holds two lights and not four.
  renGetObjectLightList().Reset();
  GiveOmniLight();
  GiveOmniLight();
  EXPECT_EQ(Render(), 2);
  // Index 4 follows the 1 + 3 draws before. This pass has the ambient light and the first omni
  // light together, and the second light takes the other pass.
  EXPECT_EQ(vsd_cd->rd_ardDraws[4].rd_iPixelProgram, vsp.vsp_aiPixel[SHA_LIGHT_OMNI | SHA_LIGHT_AMBIENT]);
  EXPECT_EQ(VS(21)[0], 1.0f);
  // Full bright: the ambient pass alone.
  vsd_psa->sp_bFullBright.value = TRUE;
  EXPECT_EQ(Render(), 1);
  EXPECT_EQ(vsd_cd->rd_ardDraws.back().rd_iPixelProgram, vsp.vsp_aiPixel[SHA_LIGHT_AMBIENT]);
  renSetCurrentView(pvrcBefore);
}

TEST_F(VegetationShaderDraw, ArgumentsKeepTheirRangesAndStateReportsTextures) {
  vsd_psa->sp_fBumpStrength.value = 1.5f;
  // NaN fails every comparison, so the range check has to deal with it on purpose; it ends as 0,
  // while the 1.5 above comes down to 1.
  vsd_psa->sp_fSpecularityPower.value = std::nanf("");
  vsd_psa->mdPostChange();
  EXPECT_EQ(vsd_psa->sp_fBumpStrength.value, 1.0f);
  EXPECT_EQ(vsd_psa->sp_fSpecularityPower.value, 0.0f);
  Ptr<CTexture> ptxTrans = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  vsd_psa->sp_ptxTranslucency.value = ptxTrans;
  vsd_psa->sp_idUVMap.value = IDENT("Leaves");
  // The state is read from the clone, which shows that Clone carries the texture and the UV map
  // name over.
  CShaderArgs *psaCopy = vsd_psa->Clone();
  SShaderState ss;
  // TMM_DIFFUSE2 stands for the translucency texture here.
  vsd_psh->GetShaderState(psaCopy, &ss, TMM_DIFFUSE2);
  EXPECT_EQ(ss.ptexTexture, ptxTrans.Get());
  EXPECT_EQ(ss.idUVMap, IDENT("Leaves"));
  EXPECT_TRUE(ss.bInstancing);
  EXPECT_FALSE(ss.bOccluding);
  SShaderState ssOther;
  vsd_psh->GetShaderState(psaCopy, &ssOther, TMM_LIGHTMAP);
  EXPECT_EQ(ssOther.ptexTexture, nullptr);
  EXPECT_EQ(ssOther.idUVMap, IDENT());
  // Unlike the particle shader, this one leaves the stretch at 1 for a kind it has no texture for.
  EXPECT_EQ(ssOther.fStretchU, 1.0f);
  obDeleteObject(psaCopy);
}

}  // namespace

TEST(VegetationGrassModule, TheProjectFilesBothShadersAndTheirTexts) {
  rttDeclareCore("Engine");
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  CExceptionContext ec;
  {
    CLogLines ll(LL_WARNING);  // no module loader runs here
    BrovikVimo_Project_Startup_t(ec, prf);
  }
  // The start-up's file-name pairs and categories are not the test's.
  BrovikVimo_Project_Cleanup();
  resClearReplaceHistory();
  // The clean-up runs before the checks, so a failed one cannot leave the module's global entries
  // to other tests.
  EXPECT_FALSE(ec.HasException());
  Ptr<CResource> pres = prf->GetResourceByID(0x30005);
  ASSERT_NE(pres.Get(), nullptr);
  EXPECT_EQ(pres->mdGetDataType(), mdTypeOf<CVegetationShader>());
  pres = prf->GetResourceByID(0x30001);
  ASSERT_NE(pres.Get(), nullptr);
  EXPECT_EQ(pres->mdGetDataType(), mdTypeOf<CGrassShader>());
  // The last resource is let go before the file that holds it is deleted.
  pres = nullptr;
  for (const char *strName : {"Sources/BrovikJorr3/Project/Shaders/VegetationShader.psh",
                              "Sources/BrovikJorr3/Project/Shaders/VegetationShader.vsh",
                              "Sources/BrovikJorr3/Project/Shaders/GrassShader.psh",
                              "Sources/BrovikJorr3/Project/Shaders/GrassShader.vsh"}) {
    EXPECT_NE(filFindEmbeddedFile(strName), nullptr) << strName;
  }
  obDeleteObject(prf);
}

namespace {

TEST_F(VegetationShaderDraw, BakesTheDiffuseTextureIntoTheShadowLayout) {
  // Only texture bakes (kind 1), and only where the "Shadow" layout is.
  EXPECT_EQ(vsd_psh->Render(vsd_psa, 0x11), 0);
  static const IDENT idShadow("Shadow");
  shaSetStreamFromMemory(SHA_TEXCOORD1, vsd_avUV, GFX_FLOAT2, sizeof(vsd_avUV), 8, idShadow);
  EXPECT_EQ(vsd_psh->Render(vsd_psa, 0x21), 0);
  EXPECT_TRUE(vsd_cd->rd_ardDraws.empty());
  // A copy taken before the bake, which draws with a projection of its own.
  const Matrix44f mProjection = vsd_cd->gd_mProjection;
  EXPECT_EQ(vsd_psh->Render(vsd_psa, 0x11), 1);
  ASSERT_EQ(vsd_cd->rd_ardDraws.size(), 1u);
  EXPECT_EQ(vsd_cd->rd_ardDraws[0].rd_iPixelProgram, prj_vspVegetationPrograms.vsp_iBakePixel);
  // Triangles laid out in a UV map may be mirrored and so wind either way; culling would leave
  // holes in the bake.
  EXPECT_EQ(vsd_cd->rd_ardDraws[0].rd_gpfCull, GFX_NONE);
  EXPECT_EQ(vsd_cd->gd_iVertexProgram, prj_vspVegetationPrograms.vsp_iBakeVertex);
  // The unit square's projection reached c22; the view's is back.
  EXPECT_NE(VS(22)[0], 0.0f);
  // Whatever is drawn after the bake relies on the view's projection still being set.
  EXPECT_EQ(vsd_cd->gd_mProjection, mProjection);
}

}  // namespace
